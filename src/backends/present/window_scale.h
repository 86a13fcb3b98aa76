// The real window's size when the command line names none: as large as the
// desktop's usable area holds with room kept free for a title bar and frame,
// in the screen's own proportions. Free of any display library, so that the
// benchmarks' reference programs open their windows by the same rule.
#pragma once

#include "platform/screen.h"

#include <algorithm>
#include <numeric>

namespace platform {

inline constexpr int decoration_width = 16;
inline constexpr int decoration_height = 64;

// The largest whole multiple of the screen that a width x height area
// holds, and 1 when it holds none.
inline int largest_whole_scale(int width, int height) {
    return std::max(1, std::min(width / screen_width, height / screen_height));
}

struct WindowSize {
    int width, height;
};

// The largest size of exactly the screen's proportions that the usable area
// less the decoration holds, and the screen's own size when it holds less.
inline WindowSize default_window_size(int usable_width, int usable_height) {
    constexpr int step = std::gcd(screen_width, screen_height);
    constexpr int across = screen_width / step, down = screen_height / step;
    const int steps = std::min((usable_width - decoration_width) / across,
                               (usable_height - decoration_height) / down);
    if (steps * across < screen_width)
        return {screen_width, screen_height};
    return {steps * across, steps * down};
}

} // namespace platform
