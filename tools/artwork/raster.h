// Rendering icons into pixels with librsvg.
#pragma once

#include "icon_set.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace artwork {

// A colour already laid over black: premultiplied by its coverage.
struct Rgba {
    std::uint8_t r, g, b, a;
};

struct RgbaImage {
    int width;
    int height;
    std::vector<Rgba> pixels; // row-major, top row first

    const Rgba &at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Where the icon goes on the canvas: icon point (u, v) lands at pixel
// (x + u * scale, y + v * scale).
struct Placement {
    double scale;
    double x;
    double y;
};

// Renders the icon onto a transparent canvas. Throws std::runtime_error when
// librsvg rejects the icon.
RgbaImage render_icon(const Icon &icon, int width, int height, const Placement &placement);

// The smallest box, in icon units, that holds every painted pixel of the icon,
// found at 1/32 of a unit; empty when the icon paints nothing.
std::optional<Box> ink_box(const Icon &icon);

// The placement that scales the box to fit inside a width x height canvas,
// keeping its shape, and centres it there.
Placement fit_centred(const Box &box, int width, int height);

} // namespace artwork
