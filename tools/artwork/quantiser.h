// Reduces full-colour artwork to the program palette. The picture is taken
// in blocks of 2 x 2 pixels, and each block shows a mix of up to four
// palette entries, one a pixel: at the game's scale the eye blends a block
// into the average of its four colours, in light, so the 3876 mixes stand
// for far more colours than the 16 entries. What a block's mix misses of its
// colour is carried to the blocks after it (error diffusion at block size),
// so gradients do not band, while a flat area keeps one even pattern.
#pragma once

#include "bmp_writer.h"
#include "raster.h"

#include <array>
#include <cstdint>

namespace artwork {

// A block's mix: the entries at (0, 0), (1, 0), (0, 1) and (1, 1). One
// entry four times is that entry alone.
using BlockMix = std::array<std::uint8_t, 4>;

// The mix a flat area of this colour shows, counting also how far its
// entries lie from their average, so that a close set wins over a distant
// one with the same average. A colour that stands out from black by 3:1 or
// more gets a mix that does too.
BlockMix best_mix(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Each pixel taken as laid over black; where nothing is painted the result is exactly 0.
bmp::IndexedImage quantise(const RgbaImage &image);

} // namespace artwork
