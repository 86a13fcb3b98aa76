// The RGB colour that a 6-bit EGA colour value shows: bits 2, 1, 0 add two
// thirds of red, green, blue; bits 5, 4, 3 add the remaining third.
#pragma once

#include "screen.h"

namespace platform {

constexpr Rgb ega_to_rgb(int value) {
    auto level = [value](int strong_bit, int weak_bit) {
        return static_cast<std::uint8_t>(((value >> strong_bit) & 1) * 0xAA +
                                         ((value >> weak_bit) & 1) * 0x55);
    };
    return Rgb{level(2, 5), level(1, 4), level(0, 3)};
}

} // namespace platform
