// The frame every present benchmark shows: stripes of all sixteen colours
// under the default EGA palette, so that the game and the reference convert
// the same pixels.
#pragma once

#include <cstdint>

namespace bench {

inline std::uint8_t test_frame_index(int x, int y) {
    return static_cast<std::uint8_t>((x / 40 + y / 30) & 15);
}

} // namespace bench
