// The EGA colours: the palette that graphics start sets, and the RGB colour
// that each 6-bit EGA colour value shows.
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

} // namespace platform
