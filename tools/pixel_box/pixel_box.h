// The smallest box holding the pixels of a picture that a test picks (ink,
// paint, one colour): what the tools trim and centre by, and what the tests
// measure drawings by.
#pragma once

#include <algorithm>
#include <optional>

namespace pixel_box {

struct Box {
    int left, top, right, bottom; // both corners included
};

// The smallest box holding every (x, y) of a width x height picture for which
// `picked(x, y)` is true; nullopt when there is none.
template <typename Picked> std::optional<Box> find(int width, int height, Picked picked) {
    std::optional<Box> box;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!picked(x, y))
                continue;
            if (!box)
                box = Box{x, y, x, y};
            box = Box{std::min(box->left, x), std::min(box->top, y), std::max(box->right, x),
                      std::max(box->bottom, y)};
        }
    return box;
}

} // namespace pixel_box
