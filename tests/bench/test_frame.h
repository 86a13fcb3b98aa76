// The frame every present benchmark shows: stripes of all sixteen colours
// under the default EGA palette, so that the game and the reference convert
// the same pixels.
#pragma once

#include <array>
#include <cstdint>

namespace bench {

inline constexpr std::array<std::uint8_t, 16> default_palette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                                 56, 57, 58, 59, 60, 61, 62, 63};

inline std::uint8_t test_frame_index(int x, int y) {
    return static_cast<std::uint8_t>((x / 40 + y / 30) & 15);
}

} // namespace bench
