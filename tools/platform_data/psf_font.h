// The 8 x 8 character set of the display driver file, taken from a Linux
// console font in the PSF version 1 format with its Unicode table.
#pragma once

#include "platform/driver_file.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform_data {

struct Cp437Glyphs {
    std::array<platform::Glyph8x8, 256> glyphs{};
    std::vector<int> missing; // codes whose character the font lacks; left blank
};

// Places each glyph of an 8-row PSF1 font (uncompressed bytes) at the code
// whose character its Unicode table names. False, with the reason, when the
// bytes are not such a font.
bool cp437_glyphs_from_psf1(const std::vector<std::uint8_t> &psf, Cp437Glyphs &out,
                            std::string &why);

} // namespace platform_data
