#include "quantiser.h"

#include "pictures/program_palette.h"
#include "platform/ega_colour.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace artwork {
namespace {

// How much the spread of a mix's entries around their average counts
// against it, beside the distance of the average from the wanted colour
// (both in CIELAB). Larger values give flatter areas of fewer, closer
// entries; smaller ones truer colours with a coarser grain at 2x and above.
constexpr double spread_weight = 0.15;
// The error of a block goes on only to blocks whose colour lies this close
// (CIELAB) to its own, and no block owes more than this (in light, 0..1) on
// a channel: colours the palette cannot reach do not pile up.
constexpr double diffusion_edge = 12;
constexpr double largest_debt = 0.25;
// The contrast against black that text and shapes need to be told apart.
constexpr double least_contrast = 3.0;

struct Linear {
    double r, g, b;
};
struct Lab {
    double l, a, b;
};

double to_linear(double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

Lab lab_of(const Linear &c) {
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double luminance(const Linear &c) {
    return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

double contrast_with_black(const Linear &c) {
    return (luminance(c) + 0.05) / 0.05;
}

double distance(const Lab &p, const Lab &q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

struct Palette {
    std::array<Linear, 16> linear;
    std::array<Lab, 16> lab;
};

const Palette &palette() {
    static const Palette colours = [] {
        Palette p{};
        for (int entry = 0; entry < 16; ++entry) {
            const platform::Rgb c = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
            p.linear[entry] = {to_linear(c.r), to_linear(c.g), to_linear(c.b)};
            p.lab[entry] = lab_of(p.linear[entry]);
        }
        return p;
    }();
    return colours;
}

// Lays four entries out on the block so that equal ones stand on a
// diagonal: two and two make a checkerboard, and a single one stands apart.
BlockMix laid_out(std::array<int, 4> entries) {
    // The entries sorted so that those that come twice come first.
    std::sort(entries.begin(), entries.end(), [&](int a, int b) {
        const auto count = [&](int e) { return std::count(entries.begin(), entries.end(), e); };
        return count(a) != count(b) ? count(a) > count(b) : a < b;
    });
    // The first two on one diagonal, the last two on the other.
    return {std::uint8_t(entries[0]), std::uint8_t(entries[2]), std::uint8_t(entries[3]),
            std::uint8_t(entries[1])};
}

struct Chosen {
    BlockMix mix;
    Linear shown; // the block's average, in light
};

// Every mix of four entries, with what the eye makes of it, in order of lightness.
struct Mix {
    Chosen chosen;
    Lab seen;
    double spread;    // mean distance of the entries from their average
    bool contrasting; // the average stands out from black by 3:1 or more
};

const std::vector<Mix> &all_mixes() {
    static const std::vector<Mix> mixes = [] {
        const Palette &p = palette();
        std::vector<Mix> result;
        for (int i = 0; i < 16; ++i)
            for (int j = i; j < 16; ++j)
                for (int k = j; k < 16; ++k)
                    for (int l = k; l < 16; ++l) {
                        const std::array<int, 4> entries{i, j, k, l};
                        Linear average{0, 0, 0};
                        for (int e : entries)
                            average = {average.r + p.linear[e].r / 4, average.g + p.linear[e].g / 4,
                                       average.b + p.linear[e].b / 4};
                        const Lab seen = lab_of(average);
                        double spread = 0;
                        for (int e : entries)
                            spread += distance(p.lab[e], seen) / 4;
                        result.push_back({
                            {laid_out(entries), average},
                            seen,
                            spread,
                            contrast_with_black(average) >= least_contrast
                        });
                    }
        std::sort(result.begin(), result.end(),
                  [](const Mix &a, const Mix &b) { return a.seen.l < b.seen.l; });
        return result;
    }();
    return mixes;
}

// The best mix for a colour in light. keep_contrast: the colour stands out
// from black by 3:1 or more, and so must its mix. The search runs out from
// the mixes of the colour's own lightness and stops where lightness alone
// differs by more than the best cost found.
Chosen choose(const Linear &wanted, bool keep_contrast) {
    const std::vector<Mix> &mixes = all_mixes();
    const Lab target = lab_of(wanted);
    const auto middle =
        std::lower_bound(mixes.begin(), mixes.end(), target.l,
                         [](const Mix &mix, double lightness) { return mix.seen.l < lightness; });
    double best_cost = std::numeric_limits<double>::max();
    const Mix *best = &mixes.front();
    auto consider = [&](const Mix &mix) {
        if (keep_contrast && !mix.contrasting)
            return;
        const double cost = distance(mix.seen, target) + spread_weight * mix.spread;
        if (cost < best_cost) {
            best_cost = cost;
            best = &mix;
        }
    };
    for (auto up = middle; up != mixes.end() && up->seen.l - target.l <= best_cost; ++up)
        consider(*up);
    for (auto down = middle; down != mixes.begin() && target.l - (down - 1)->seen.l <= best_cost;
         --down)
        consider(*(down - 1));
    return best->chosen;
}

Linear linear_of(const Rgba &pixel) {
    return {to_linear(pixel.r), to_linear(pixel.g), to_linear(pixel.b)};
}

// One 2 x 2 block of the picture as the quantiser sees it.
struct Block {
    int painted = 0;      // pixels painted, 0 to 4
    bool uniform = true;  // all painted pixels of one colour
    Linear mean{0, 0, 0}; // of the painted pixels, in light
    Lab seen{0, 0, 0};    // the mean in CIELAB
    bool keep_contrast;   // every painted pixel stands out from black by 3:1
};

std::vector<Block> blocks_of(const RgbaImage &image, int across, int down) {
    std::vector<Block> blocks(std::size_t(across) * down);
    for (int by = 0; by < down; ++by)
        for (int bx = 0; bx < across; ++bx) {
            Block &block = blocks[std::size_t(by) * across + bx];
            Linear sum{0, 0, 0};
            double darkest = std::numeric_limits<double>::max();
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = 2 * bx + dx, y = 2 * by + dy;
                    if (x >= image.width || y >= image.height || image.at(x, y).a == 0)
                        continue;
                    const Rgba &pixel = image.at(x, y), &first = image.at(2 * bx, 2 * by);
                    block.uniform = block.uniform && pixel.r == first.r && pixel.g == first.g &&
                                    pixel.b == first.b && first.a != 0;
                    const Linear c = linear_of(pixel);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                    darkest = std::min(darkest, contrast_with_black(c));
                    ++block.painted;
                }
            if (block.painted == 0)
                continue;
            block.mean = {sum.r / block.painted, sum.g / block.painted, sum.b / block.painted};
            block.seen = lab_of(block.mean);
            block.keep_contrast = darkest >= least_contrast;
        }
    return blocks;
}

} // namespace

BlockMix best_mix(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const Linear wanted{to_linear(r), to_linear(g), to_linear(b)};
    return choose(wanted, contrast_with_black(wanted) >= least_contrast).mix;
}

bmp::IndexedImage quantise(const RgbaImage &image) {
    const int across = (image.width + 1) / 2, down = (image.height + 1) / 2;
    const std::vector<Block> blocks = blocks_of(image, across, down);
    // What each block still owes of its colour, from the blocks before it.
    std::vector<Linear> owed(blocks.size(), {0, 0, 0});
    bmp::IndexedImage result{image.width, image.height,
                             std::vector<std::uint8_t>(image.pixels.size())};
    for (int by = 0; by < down; ++by)
        for (int bx = 0; bx < across; ++bx) {
            const std::size_t index = std::size_t(by) * across + bx;
            const Block &block = blocks[index];
            if (block.painted == 0)
                continue;
            const Linear &debt = owed[index];
            const Linear wanted{std::clamp(block.mean.r + debt.r, 0.0, 1.0),
                                std::clamp(block.mean.g + debt.g, 0.0, 1.0),
                                std::clamp(block.mean.b + debt.b, 0.0, 1.0)};
            // A block of one colour shows that colour's mix. Where its pixels
            // differ (an edge, a fine line), each pixel takes its own colour's
            // mix, the entry at its place in the block, so that the edge stays
            // where it is.
            Linear shown{0, 0, 0};
            const Chosen whole = choose(wanted, block.keep_contrast);
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = 2 * bx + dx, y = 2 * by + dy;
                    if (x >= image.width || y >= image.height || image.at(x, y).a == 0)
                        continue;
                    std::uint8_t entry = whole.mix[dy * 2 + dx];
                    if (!block.uniform) {
                        const Linear own = linear_of(image.at(x, y));
                        const Linear pixel_wanted{std::clamp(own.r + debt.r, 0.0, 1.0),
                                                  std::clamp(own.g + debt.g, 0.0, 1.0),
                                                  std::clamp(own.b + debt.b, 0.0, 1.0)};
                        entry = choose(pixel_wanted, contrast_with_black(own) >= least_contrast)
                                    .mix[dy * 2 + dx];
                    }
                    result.pixels[std::size_t(y) * image.width + x] = entry;
                    const Linear &c = palette().linear[entry];
                    shown = {shown.r + c.r / block.painted, shown.g + c.g / block.painted,
                             shown.b + c.b / block.painted};
                }
            // Floyd and Steinberg's shares, block to block, but only to blocks
            // of a like colour: an edge between two areas stops the error, so
            // that one area's colour does not bleed into the next.
            const Linear error{wanted.r - shown.r, wanted.g - shown.g, wanted.b - shown.b};
            auto carry = [&](int x, int y, double share) {
                if (x < 0 || x >= across || y >= down)
                    return;
                const std::size_t to_index = std::size_t(y) * across + x;
                const Block &to_block = blocks[to_index];
                if (to_block.painted == 0 || distance(to_block.seen, block.seen) > diffusion_edge)
                    return;
                Linear &to = owed[to_index];
                to = {std::clamp(to.r + error.r * share, -largest_debt, largest_debt),
                      std::clamp(to.g + error.g * share, -largest_debt, largest_debt),
                      std::clamp(to.b + error.b * share, -largest_debt, largest_debt)};
            };
            carry(bx + 1, by, 7.0 / 16);
            carry(bx - 1, by + 1, 3.0 / 16);
            carry(bx, by + 1, 5.0 / 16);
            carry(bx + 1, by + 1, 1.0 / 16);
        }
    return result;
}

} // namespace artwork
