// The real window's size when the command line names none: the largest whole
// multiple of the screen that fits the desktop's usable area with room kept
// free for a title bar and frame. Free of any display library, so that the
// benchmarks' reference programs open their windows by the same rule.
#pragma once

#include "platform/screen.h"

#include <algorithm>

namespace platform {

inline constexpr int decoration_width = 16;
inline constexpr int decoration_height = 64;

// The largest whole multiple of the screen that a width x height area
// holds, and 1 when it holds none.
inline int largest_whole_scale(int width, int height) {
    return std::max(1, std::min(width / screen_width, height / screen_height));
}

inline int default_window_scale(int usable_width, int usable_height) {
    return largest_whole_scale(usable_width - decoration_width, usable_height - decoration_height);
}

} // namespace platform
