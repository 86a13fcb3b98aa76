// The indexed 640 x 480 screen that every raster operation draws on, with its
// sixteen palette registers. The display backends turn it into RGB.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;

struct Rgb {
    std::uint8_t r, g, b;
};

// A rectangle of the screen, right and bottom exclusive.
struct ScreenArea {
    int left, top, right, bottom;
    bool empty() const { return right <= left || bottom <= top; }
};

inline constexpr ScreenArea whole_screen_area = {0, 0, screen_width, screen_height};

using ScreenPixels = std::array<std::uint8_t, screen_width * screen_height>;

struct Screen {
    ScreenPixels pixels{};                  // palette indices 0..15
    std::array<std::uint8_t, 16> palette{}; // 6-bit EGA colour values
    std::array<Rgb, 64> ega_colours{};      // EGA colour value -> RGB, from the driver file
    // The smallest rectangle holding every pixel written since the last
    // present: each raster operation widens it, so that a present converts
    // and shows that part alone; present() empties it. A new palette is not
    // in it: a backend compares the colours itself.
    ScreenArea changed{};

    std::uint8_t pixel(int x, int y) const { return pixels[y * screen_width + x]; }
    // What a palette index shows: its register's EGA colour value in RGB.
    Rgb colour_of(int index) const { return ega_colours[palette[index & 15] & 63]; }

    // Widens `changed` to hold `area` (already clipped to the screen).
    void mark_changed(const ScreenArea &area) {
        if (area.empty())
            return;
        if (changed.empty()) {
            changed = area;
            return;
        }
        changed = {std::min(changed.left, area.left), std::min(changed.top, area.top),
                   std::max(changed.right, area.right), std::max(changed.bottom, area.bottom)};
    }
};

// The one screen of the program.
Screen &screen();

inline bool on_screen(int x, int y) {
    return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

// Shows `s` through the active display backend, then empties its changed
// rectangle. Called by: closegraph, getch, delay (and the benchmarks).
void present(Screen &s);

// Sets one pixel to colour & 15; positions outside the screen are ignored.
void plot(Screen &s, int x, int y, int colour);

// A one-pixel line through both end points, clipped to the screen.
void draw_line(Screen &s, int x0, int y0, int x1, int y1, int colour);

} // namespace platform
