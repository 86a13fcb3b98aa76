/*
 * Scores how far a reduced picture is from its source. Both go from sRGB bytes to linear light,
 * are blurred there, and only then become L*a*b* values for the colour difference formula; the
 * differences are averaged over the source's painted pixels. The order matters, because light adds
 * up linearly while L*a*b* does not.
 */
#include "perceived_error.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace measures {
namespace {

struct Linear {
    double r, g, b;
};
struct Lab {
    double l, a, b;
};

// Takes a channel of 0..255 to 0..1. The curve is a straight line near black: 10 gives 0.0392 and
// takes the line, to about 0.003, while 11 gives 0.0431 and takes the power.
double to_linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab lab_of(const Linear &c) {
    // sRGB to XYZ (D65), then to L*a*b*.
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    // The cube root is infinitely steep at zero, so small values take a straight line instead.
    // Black gives f = 16/116 on each axis, hence L = 0 and a = b = 0.
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double ciede2000_lab(const Lab &p, const Lab &q) {
    constexpr double pi = std::numbers::pi;
    auto degrees = [](double radians) { return radians * 180 / pi; };
    auto radians = [](double degrees) { return degrees * pi / 180; };
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double c_mean = (c1 + c2) / 2;
    const double c7 = std::pow(c_mean, 7);
    // Stretches the a axis for colours near grey: g is 0.5 at chroma 0 and falls towards 0 as the
    // chroma passes well beyond 25.
    const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
    // Hue as an angle from 0 up to 360; a pure grey has none and gets 0.
    auto hue = [&](double a, double b) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = degrees(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(a1, p.b), h2 = hue(a2, q.b);
    const double dl = q.l - p.l, dc = cp2 - cp1;
    double dh = 0;
    // The difference goes the short way round the circle: from 350 to 10 is -340, which becomes
    // 20. With a grey on either side it stays 0.
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    // Turns the angle into a distance that grows with both chromas, so a hue shift between near
    // greys counts for little.
    const double dhh = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));
    const double l_mean = (p.l + q.l) / 2, cp_mean = (cp1 + cp2) / 2;
    double h_mean = h1 + h2;
    // The mean also lies on the short arc: 300 and 40 give (340 + 360) / 2 = 350, not 170. If one
    // colour is grey its hue is 0, so the plain sum is already the other's hue.
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            h_mean = (h1 + h2) / 2;
        else
            h_mean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t =
        1 - 0.17 * std::cos(radians(h_mean - 30)) + 0.24 * std::cos(radians(2 * h_mean)) +
        0.32 * std::cos(radians(3 * h_mean + 6)) - 0.20 * std::cos(radians(4 * h_mean - 63));
    const double d_theta = 30 * std::exp(-std::pow((h_mean - 275) / 25, 2));
    const double cp7 = std::pow(cp_mean, 7);
    const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
    const double sl =
        1 + 0.015 * std::pow(l_mean - 50, 2) / std::sqrt(20 + std::pow(l_mean - 50, 2));
    const double sc = 1 + 0.045 * cp_mean, sh = 1 + 0.015 * cp_mean * t;
    // Couples the chroma and hue differences, chiefly for strong colours with a mean hue near 275,
    // the blues.
    const double rt = -std::sin(radians(2 * d_theta)) * rc;
    return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(dhh / sh, 2) +
                     rt * (dc / sc) * (dhh / sh));
}

// The picture in linear light, blurred: light from neighbouring pixels adds up.
std::vector<Linear> blurred(int width, int height, const std::vector<Linear> &pixels, double blur) {
    // Three standard deviations each way: a blur of 1 takes 7 weights, 0.5 takes 5. The blur must
    // be above zero, as the weights divide by its square.
    const int radius = int(std::ceil(3 * blur));
    std::vector<double> kernel;
    double total = 0;
    for (int i = -radius; i <= radius; ++i) {
        kernel.push_back(std::exp(-i * i / (2 * blur * blur)));
        total += kernel.back();
    }
    // With weights that sum to one, an even area keeps its brightness.
    for (double &k : kernel)
        k /= total;
    auto pass = [&](const std::vector<Linear> &in, int dx, int dy) {
        std::vector<Linear> out(in.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Linear sum{0, 0, 0};
                for (int i = -radius; i <= radius; ++i) {
                    // Beyond the border the edge pixel repeats, so pictures do not darken towards
                    // their edges.
                    const int sx = std::clamp(x + i * dx, 0, width - 1);
                    const int sy = std::clamp(y + i * dy, 0, height - 1);
                    const Linear &c = in[std::size_t(sy) * width + sx];
                    const double k = kernel[i + radius];
                    sum = {sum.r + k * c.r, sum.g + k * c.g, sum.b + k * c.b};
                }
                out[std::size_t(y) * width + x] = sum;
            }
        return out;
    };
    // A Gaussian splits into a horizontal and a vertical pass: 14 samples a pixel at radius 3
    // instead of 49.
    return pass(pass(pixels, 1, 0), 0, 1);
}

// Alpha is dropped: premultiplied colours are already those seen over black.
std::vector<Linear> linear_of(const std::vector<artwork::Rgba> &pixels) {
    std::vector<Linear> result;
    result.reserve(pixels.size());
    for (const artwork::Rgba &p : pixels)
        result.push_back({to_linear(p.r), to_linear(p.g), to_linear(p.b)});
    return result;
}

} // namespace

double ciede2000(const artwork::Rgba &a, const artwork::Rgba &b) {
    return ciede2000_lab(lab_of({to_linear(a.r), to_linear(a.g), to_linear(a.b)}),
                         lab_of({to_linear(b.r), to_linear(b.g), to_linear(b.b)}));
}

double perceived_error(const artwork::RgbaImage &source, const RgbImage &result, double blur) {
    // One index serves both pictures below, so their sizes must agree.
    if (source.width != result.width || source.height != result.height)
        throw std::runtime_error("the picture and its source differ in size");
    const std::vector<Linear> seen_source =
        blurred(source.width, source.height, linear_of(source.pixels), blur);
    const std::vector<Linear> seen_result =
        blurred(result.width, result.height, linear_of(result.pixels), blur);
    double sum = 0;
    std::size_t counted = 0;
    for (std::size_t index = 0; index < source.pixels.size(); ++index) {
        // Unpainted pixels are left out of the mean, yet through the blur they still affect
        // painted neighbours.
        if (source.pixels[index].a < 128)
            continue;
        sum += ciede2000_lab(lab_of(seen_source[index]), lab_of(seen_result[index]));
        ++counted;
    }
    // A source with no painted pixel scores 0 rather than dividing by zero.
    return counted == 0 ? 0 : sum / double(counted);
}

} // namespace measures
