// The fullscreen picture that fills the display's height: the screen as if
// made a whole multiple larger (at least the final size), then scaled
// linearly down to the final size, so the pixels stay sharp. Each window
// column (and row) shows a mix of at most two neighbouring screen columns,
// worked out once per size, so any changed part can be drawn alone and match
// a whole redraw exactly. Kept apart from any display library.
#pragma once

#include "scaled_rows.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

struct Mix {
    std::int16_t first, second; // screen columns (or rows)
    std::uint16_t weight;       // of the second, out of 256, in steps of 8
    std::uint16_t level;        // the weight's place in SmoothScale::weights
};

struct SmoothScale {
    std::vector<Mix> columns, rows; // one per window column and row
    // The columns' window pixels for each pair of palette indices
    // (first << 4 | second) at each weight the columns use, made again when
    // the colours change.
    std::vector<std::uint16_t> weights;
    std::vector<std::array<std::uint32_t, 256>> of_pair;
    std::array<std::uint32_t, 16> made_from{};
};

// Makes `scale` show the screen at `width` x `height` window pixels.
void prepare_smooth_scale(SmoothScale &scale, int width, int height);

// Draws the screen area `part` of `pixels`, with `colours` the window pixel
// of each palette index, into the picture whose top-left window pixel is at
// `origin`, `pitch` pixels a row. Returns the picture's area it drew, in
// window pixels from `origin`.
ScreenArea draw_smooth(SmoothScale &scale, const ScreenPixels &pixels,
                       const std::array<std::uint32_t, 16> &colours, const ScreenArea &part,
                       std::uint32_t *origin, std::ptrdiff_t pitch);

} // namespace platform
