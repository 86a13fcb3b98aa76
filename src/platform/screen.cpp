/*
 * Holds the one screen, built on first use, and draws on it: lines go pixel by pixel through plot,
 * which clips and widens the changed rectangle.
 */
#include "screen.h"

#include "backend.h"

#include <cstdlib>
#include <utility>

namespace platform {

Screen &screen() {
    static Screen the_screen;
    return the_screen;
}

void present(Screen &s) {
    backend::active().present(s);
    s.changed = {};
}

void plot(Screen &s, int x, int y, int colour) {
    if (!on_screen(x, y))
        return;
    s.pixels[y * screen_width + x] = static_cast<std::uint8_t>(colour & 15);
    s.mark_changed({x, y, x + 1, y + 1});
}

// Bresenham's line, so that every stroke and outline is the same set of
// pixels whichever end it is drawn from.
void draw_line(Screen &s, int x0, int y0, int x1, int y1, int colour) {
    // A fixed direction makes ties between two pixels fall the same way from either end.
    if (x0 > x1 || (x0 == x1 && y0 > y1)) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // From (0,0) to (4,2) the error starts at 4 - 2 = 2 and the line takes (0,0), (1,1), (2,1),
    // (3,2), (4,2).
    int error = dx + dy;
    for (;;) {
        plot(s, x0, y0, colour);
        if (x0 == x1 && y0 == y1)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

} // namespace platform
