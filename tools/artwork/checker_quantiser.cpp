#include "checker_quantiser.h"

#include "pictures/program_palette.h"
#include "platform/ega_colour.h"

#include <array>
#include <limits>
#include <unordered_map>

namespace artwork {
namespace {

// How much a pair's own contrast counts against it, relative to the distance
// of its average from the wanted colour. Larger values give flatter, duller
// areas; smaller ones give truer colours with a coarser grain.
constexpr int contrast_weight_percent = 12;

std::array<platform::Rgb, 16> palette_colours() {
    std::array<platform::Rgb, 16> colours{};
    for (int entry = 0; entry < 16; ++entry)
        colours[entry] = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
    return colours;
}

int squared(int value) {
    return value * value;
}

} // namespace

CheckerMix best_mix(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    static const std::array<platform::Rgb, 16> palette = palette_colours();
    // Distances on a doubled scale, so the average of two entries stays whole.
    long best_cost = std::numeric_limits<long>::max();
    CheckerMix best{0, 0};
    for (int first = 0; first < 16; ++first)
        for (int second = first; second < 16; ++second) {
            const platform::Rgb &p = palette[first];
            const platform::Rgb &q = palette[second];
            const long distance = squared(2 * r - p.r - q.r) + squared(2 * g - p.g - q.g) +
                                  squared(2 * b - p.b - q.b);
            const long contrast = squared(p.r - q.r) + squared(p.g - q.g) + squared(p.b - q.b);
            const long cost = 100 * distance + 4 * contrast_weight_percent * contrast;
            if (cost < best_cost) {
                best_cost = cost;
                best =
                    CheckerMix{static_cast<std::uint8_t>(first), static_cast<std::uint8_t>(second)};
            }
        }
    return best;
}

bmp::IndexedImage quantise(const RgbaImage &image) {
    std::unordered_map<std::uint32_t, CheckerMix> mixes;
    bmp::IndexedImage result{image.width, image.height, {}};
    result.pixels.reserve(image.pixels.size());
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Rgba &pixel = image.at(x, y);
            const std::uint32_t key = pixel.r << 16 | pixel.g << 8 | pixel.b;
            auto found = mixes.find(key);
            if (found == mixes.end())
                found = mixes.emplace(key, best_mix(pixel.r, pixel.g, pixel.b)).first;
            result.pixels.push_back((x + y) % 2 == 0 ? found->second.even : found->second.odd);
        }
    return result;
}

} // namespace artwork
