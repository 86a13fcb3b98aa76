// A blank screen of its own for each test, and where the ink on it lies.
#pragma once

#include "platform/screen.h"

#include <algorithm>
#include <memory>

namespace font_samples {

inline std::unique_ptr<platform::Screen> blank_screen() {
    return std::make_unique<platform::Screen>();
}

struct InkBox {
    int left = platform::screen_width, top = platform::screen_height, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

// The smallest box, both corners included, holding every pixel that is not 0.
inline InkBox ink_box(const platform::Screen &s) {
    InkBox box;
    for (int y = 0; y < platform::screen_height; ++y)
        for (int x = 0; x < platform::screen_width; ++x)
            if (s.pixel(x, y) != 0)
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
                       std::max(box.bottom, y)};
    return box;
}

} // namespace font_samples
