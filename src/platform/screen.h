// The indexed 640 x 480 screen that every raster operation draws on, with its
// sixteen palette registers. The display backends turn it into RGB.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;

struct Rgb {
    std::uint8_t r, g, b;
};

struct Screen {
    std::array<std::uint8_t, screen_width * screen_height> pixels{}; // palette indices 0..15
    std::array<std::uint8_t, 16> palette{};                          // 6-bit EGA colour values
    std::array<Rgb, 64> ega_colours{}; // EGA colour value -> RGB, from the driver file
    std::uint32_t generation = 0;      // bumped by every change; lets a backend skip presents

    std::uint8_t pixel(int x, int y) const { return pixels[y * screen_width + x]; }
    // What a palette index shows: its register's EGA colour value in RGB.
    Rgb colour_of(int index) const { return ega_colours[palette[index & 15] & 63]; }
};

// The one screen of the program.
Screen &screen();

inline bool on_screen(int x, int y) {
    return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

// Sets one pixel to colour & 15; positions outside the screen are ignored.
void plot(Screen &s, int x, int y, int colour);

// A one-pixel line through both end points, clipped to the screen.
void draw_line(Screen &s, int x0, int y0, int x1, int y1, int colour);

} // namespace platform
