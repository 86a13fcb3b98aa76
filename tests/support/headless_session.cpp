#include "headless_session.h"

#include "game/score.h"
#include "pictures/silhouette_store.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "shell/startup.h"
#include "shell/text_cursor.h"

#include <algorithm>

namespace testing_support {

void start_headless_graphics() {
    platform::headless::reset();
    pictures::release_silhouettes();
    game::score = {};
    game::hide_names = false;
    shell::text_cursor = {};
    shell::graphics_start();
}

void stop_headless_graphics() {
    pictures::release_silhouettes();
    platform::closegraph();
}

const platform::Screen &shown() {
    return platform::headless::screen();
}

int count_colour(int colour, Box box) {
    int count = 0;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            count += shown().pixel(x, y) == colour;
    return count;
}

Box ink_box(Box within) {
    Box ink{within.right + 1, within.bottom + 1, within.left - 1, within.top - 1};
    for (int y = within.top; y <= within.bottom; ++y)
        for (int x = within.left; x <= within.right; ++x)
            if (shown().pixel(x, y) != 0)
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                       std::max(ink.bottom, y)};
    if (ink.right < ink.left)
        return {0, 0, -1, -1};
    return ink;
}

std::vector<int> colours_in(Box box) {
    bool seen[16] = {};
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            seen[shown().pixel(x, y)] = true;
    std::vector<int> colours;
    for (int c = 0; c < 16; ++c)
        if (seen[c])
            colours.push_back(c);
    return colours;
}

} // namespace testing_support
