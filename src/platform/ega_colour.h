// The EGA colours: the palette that graphics start sets, the RGB colour
// that each 6-bit EGA colour value shows, and a colour as the pixel words
// the displays take.
#pragma once

#include "screen.h"

#include <array>
#include <cstdint>

namespace platform {

// The sixteen palette registers as graphics start sets them.
inline constexpr std::array<std::uint8_t, 16> ega_default_palette = {
  // entry: 0  1  2  3  4  5   6  7   8   9  10  11  12  13  14  15
    {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63},
};

// Bits 2, 1, 0 add two thirds of red, green, blue; bits 5, 4, 3 add the
// remaining third.
constexpr Rgb ega_to_rgb(int value) {
    auto level = [value](int strong_bit, int weak_bit) {
        return static_cast<std::uint8_t>(((value >> strong_bit) & 1) * 0xAA +
                                         ((value >> weak_bit) & 1) * 0x55);
    };
    return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

// 0x00RRGGBB: SDL's window surfaces and X's pixels.
constexpr std::uint32_t xrgb_word(Rgb c) {
    return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

// The bytes R, G, B, 255 as one little-endian word: the canvas's ImageData.
constexpr std::uint32_t rgba_word(Rgb c) {
    return 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
}

} // namespace platform
