// The display driver file, EGAVGA.BGI: what the display needs that is data.
// Layout (all numbers little-endian):
//   offset 0    8 bytes  magic "AKEGAVGA"
//   offset 8    2 bytes  format version, 1
//   offset 10   192 bytes the 64 EGA colour values as R, G, B bytes
//   offset 202  2048 bytes the 8 x 8 character set: 256 glyphs of 8 rows,
//                         top row first, bit 7 the leftmost pixel
//   total 2250 bytes; any other size is invalid.
#pragma once

#include "screen.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

inline constexpr char driver_magic[8] = {'A', 'K', 'E', 'G', 'A', 'V', 'G', 'A'};
inline constexpr std::uint16_t driver_version = 1;
inline constexpr std::size_t driver_file_size = 8 + 2 + 64 * 3 + 256 * 8;

using Glyph8x8 = std::array<std::uint8_t, 8>;

struct DriverData {
    std::array<Rgb, 64> ega_colours{};
    std::array<Glyph8x8, 256> glyphs{};
};

std::vector<std::uint8_t> encode_driver_file(const DriverData &data);
// False, with the reason in `why`, when the file is missing or not a valid
// driver file.
bool read_driver_file(const std::string &path, DriverData &out, std::string &why);

} // namespace platform
