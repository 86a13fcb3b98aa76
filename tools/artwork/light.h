// Colours in light: the sRGB curve and its inverse, luminance and the
// contrast against the game's black screen, worked out in the portable
// arithmetic of portable_math.h so that every machine gets the same answer.
#pragma once

#include <cstdint>

namespace artwork {

// The contrast against black that text and shapes need to be told apart.
inline constexpr double least_contrast = 3.0;

struct Linear {
    double r, g, b;
};

// An sRGB channel (0..255) in light (0..1).
double to_linear(double c);
// The darkest sRGB channel whose light is at least c.
std::uint8_t at_least_linear(double c);

double luminance(const Linear &c);
// WCAG's contrast ratio of the colour against black: 1 to 21.
double contrast_with_black(const Linear &c);

} // namespace artwork
