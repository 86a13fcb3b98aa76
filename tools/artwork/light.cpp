#include "light.h"

#include "portable_math.h"

#include <array>

namespace artwork {

// The sRGB curve, x to the 2.4th as x squared times the fifth root of x squared.
double to_linear(double c) {
    c /= 255;
    if (c <= 0.04045)
        return c / 12.92;
    const double x = (c + 0.055) / 1.055;
    return x * x * fifth_root(x * x);
}

std::uint8_t at_least_linear(double c) {
    static const std::array<double, 256> light = [] {
        std::array<double, 256> table{};
        for (int v = 0; v < 256; ++v)
            table[v] = to_linear(v);
        return table;
    }();
    int low = 0, high = 255;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (light[middle] >= c)
            high = middle;
        else
            low = middle + 1;
    }
    return std::uint8_t(low);
}

double luminance(const Linear &c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

double contrast_with_black(const Linear &c) {
    return (luminance(c) + 0.05) / 0.05;
}

} // namespace artwork
