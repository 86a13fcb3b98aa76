// How different a 16-colour picture looks from its source when viewed at
// the game's 1x scale: both are blurred as the eye blurs neighbouring pixels
// at that size, then compared pixel by pixel by CIEDE2000.
#pragma once

#include "raster.h"

#include <vector>

namespace measures {

// An opaque picture in sRGB, row-major.
struct RgbImage {
    int width;
    int height;
    std::vector<artwork::Rgba> pixels; // alpha unused
};

// The blur that stands for viewing at 1x: a Gaussian of this standard
// deviation (pixels of the picture); at 2x each pixel is twice as large, and
// the same blur spans half a pixel.
inline constexpr double viewing_blur_1x = 1.0;
inline constexpr double viewing_blur_2x = 0.5;

// The mean CIEDE2000 difference over the pixels the source paints (alpha >=
// 128), the source laid over black as the game shows it, after the blur.
double perceived_error(const artwork::RgbaImage &source, const RgbImage &result, double blur);

// CIEDE2000 between two sRGB colours (0..255).
double ciede2000(const artwork::Rgba &a, const artwork::Rgba &b);

} // namespace measures
