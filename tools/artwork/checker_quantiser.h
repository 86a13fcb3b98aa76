// Reduces full-colour artwork to the program palette. Each source colour
// becomes a 50/50 checkerboard of two palette entries (or one entry alone),
// chosen once per colour, so an area of one colour stays one even pattern.
#pragma once

#include "bmp_writer.h"
#include "raster.h"

#include <cstdint>

namespace artwork {

struct CheckerMix {
    std::uint8_t even; // the entry where x + y is even
    std::uint8_t odd;  // the entry where x + y is odd
};

// The mix nearest to the colour, counting also the contrast between its two
// entries, so that a close pair wins over a distant one with the same average.
CheckerMix best_mix(std::uint8_t r, std::uint8_t g, std::uint8_t b);

// Each pixel taken as laid over black; where nothing is painted the result is exactly 0.
bmp::IndexedImage quantise(const RgbaImage &image);

} // namespace artwork
