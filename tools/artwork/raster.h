// Rendering artwork sources into pixels with cairo: pixels here, an SVG
// document through librsvg (svg_render.h).
#pragma once

#include "icon_set.h"

#include <cstdint>
#include <optional>
#include <string>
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

// What a picture or silhouette is made from: a whole SVG document with its
// box in the document's own units, or pixels with their box in pixels.
struct Drawing {
    Drawing(const Icon &icon); // the icon as an SVG document of its own
    Drawing(std::string svg_document, const Box &box);
    explicit Drawing(RgbaImage pixels);

    std::string svg; // empty for pixels
    RgbaImage pixels;
    Box box;
};

// Where the drawing goes on the canvas: its point (u, v) lands at pixel
// (x + u * scale, y + v * scale).
struct Placement {
    double scale;
    double x;
    double y;
};

// Renders the drawing onto a transparent canvas. Throws std::runtime_error
// when librsvg rejects the document.
RgbaImage render(const Drawing &drawing, int width, int height, const Placement &placement);

// The smallest box, in the drawing's units, that holds every painted pixel:
// for an SVG found on a canvas 1024 pixels on its longer side (1/32 of a unit
// for a 32-unit icon), for pixels exact. Empty when nothing is painted.
std::optional<Box> ink_box(const Drawing &drawing);

// The placement that scales the box to fit inside a width x height canvas,
// keeping its shape, and centres it there.
Placement fit_centred(const Box &box, int width, int height);

} // namespace artwork
