// Where the ink on a screen lies and which colours it holds.
#pragma once

#include "pixel_box.h"
#include "platform/screen.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace testing_support {

struct Box {
    int left, top, right, bottom; // both corners included
    bool operator==(const Box &) const = default;
    bool empty() const { return right < left; }
};

// A screen of a test's own, all colour 0.
inline std::unique_ptr<platform::Screen> blank_screen() {
    return std::make_unique<platform::Screen>();
}

inline constexpr Box whole_screen = {0, 0, platform::screen_width - 1, platform::screen_height - 1};

// Pixels of that colour inside the box.
inline int count_colour(const platform::Screen &s, int colour, Box box = whole_screen) {
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            count += s.pixel(x, y) == colour;
    return count;
}

// The smallest box holding every pixel that is not 0; {0, 0, -1, -1} if none.
inline Box ink_box(const platform::Screen &s, Box within = whole_screen) {
    const auto ink = pixel_box::find(
        within.right - within.left + 1, within.bottom - within.top + 1,
        [&](int x, int y) { return s.pixel(within.left + x, within.top + y) != 0; });
    if (!ink)
        return {0, 0, -1, -1};
    return {within.left + ink->left, within.top + ink->top, within.left + ink->right,
            within.top + ink->bottom};
}

// The colours 0..15 present anywhere in the box.
inline std::vector<int> colours_in(const platform::Screen &s, Box box) {
    bool seen[16] = {};
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            seen[s.pixel(x, y)] = true;
    std::vector<int> colours;
    for (int c = 0; c < 16; ++c)
        if (seen[c])
            colours.push_back(c);
    return colours;
}

} // namespace testing_support
