#include "pixel_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace artwork {
namespace {

// A weight of one whole picture pixel.
constexpr std::int64_t unit = 1 << 16;

struct Tap {
    int source;
    std::int64_t weight; // of unit
};

// For one canvas pixel along one axis, the picture pixels it takes and how much of each.
using Taps = std::vector<Tap>;

std::int64_t weight_of(double share) {
    return static_cast<std::int64_t>(std::lround(share * unit));
}

// The canvas pixel d shows the picture from (d - offset) / scale to
// (d + 1 - offset) / scale: made smaller, each picture pixel counts with the
// part of that span it covers; made larger, the span's middle falls between
// two picture pixels, each counting the nearer the more.
std::vector<Taps> taps_along(int picture_size, int canvas_size, double scale, double offset) {
    std::vector<Taps> all(static_cast<std::size_t>(canvas_size));
    for (int d = 0; d < canvas_size; ++d) {
        Taps &taps = all[static_cast<std::size_t>(d)];
        if (scale < 1) {
            const double from = (d - offset) / scale, to = (d + 1 - offset) / scale;
            const int first = std::max(0, static_cast<int>(std::floor(from)));
            const int last = std::min(picture_size - 1, static_cast<int>(std::ceil(to)) - 1);
            for (int s = first; s <= last; ++s) {
                const double covered = std::min<double>(to, s + 1) - std::max<double>(from, s);
                if (covered > 0)
                    taps.push_back({s, weight_of(covered * scale)});
            }
        } else {
            const double middle = (d + 0.5 - offset) / scale - 0.5;
            const double below = std::floor(middle);
            const double towards_next = middle - below;
            const int s = static_cast<int>(below);
            if (s >= 0 && s < picture_size)
                taps.push_back({s, weight_of(1 - towards_next)});
            if (s + 1 >= 0 && s + 1 < picture_size)
                taps.push_back({s + 1, weight_of(towards_next)});
        }
    }
    return all;
}

} // namespace

RgbaImage scale_pixels(const RgbaImage &picture, int width, int height,
                       const Placement &placement) {
    const std::vector<Taps> across = taps_along(picture.width, width, placement.scale, placement.x);
    const std::vector<Taps> down = taps_along(picture.height, height, placement.scale, placement.y);

    // Each canvas row from the picture rows it takes, then each canvas pixel
    // from that row's columns: four channels of sums in units.
    std::vector<std::int64_t> row(static_cast<std::size_t>(picture.width) * 4);
    RgbaImage canvas{width, height, {}};
    canvas.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (const Tap &tap : down[static_cast<std::size_t>(y)]) {
            const Rgba *source =
                &picture.pixels[static_cast<std::size_t>(tap.source) * picture.width];
            for (int x = 0; x < picture.width; ++x) {
                std::int64_t *sum = &row[static_cast<std::size_t>(x) * 4];
                sum[0] += tap.weight * source[x].r;
                sum[1] += tap.weight * source[x].g;
                sum[2] += tap.weight * source[x].b;
                sum[3] += tap.weight * source[x].a;
            }
        }
        for (int x = 0; x < width; ++x) {
            std::int64_t sum[4] = {0, 0, 0, 0};
            for (const Tap &tap : across[static_cast<std::size_t>(x)])
                for (int channel = 0; channel < 4; ++channel)
                    sum[channel] +=
                        tap.weight * row[static_cast<std::size_t>(tap.source) * 4 + channel];
            auto channel = [&](int index) {
                return static_cast<std::uint8_t>(std::clamp<std::int64_t>(
                    (sum[index] + unit * unit / 2) / (unit * unit), 0, 255));
            };
            canvas.pixels.push_back({channel(0), channel(1), channel(2), channel(3)});
        }
    }
    return canvas;
}

} // namespace artwork
