#include "quantiser.h"

#include "light.h"
#include "pictures/program_palette.h"
#include "platform/ega_colour.h"
#include "portable_math.h"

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
// A block whose pixels differ by at most this on each of red, green and blue
// (0..255) from its first is taken as one colour.
constexpr int smooth_step = 12;
// The error of a block goes on only to blocks whose colour lies this close
// (CIELAB) to its own, and no block owes more than this (in light, 0..1) on
// a channel: colours the palette cannot reach do not pile up.
constexpr double diffusion_edge = 12;
constexpr double largest_debt = 0.25;

struct Lab {
    double l, a, b;
};

Lab lab_of(const Linear &c) {
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? cube_root(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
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
    // The entries sorted so that those that come twice come first, counted
    // in a copy: the sort moves the entries about while it compares them.
    const std::array<int, 4> given = entries;
    std::sort(entries.begin(), entries.end(), [&](int a, int b) {
        const auto count = [&](int e) { return std::count(given.begin(), given.end(), e); };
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

// Every mix, filed in cubes of CIELAB by what the eye makes of it, so that a
// search looks only at the mixes near the colour wanted.
class MixIndex {
  public:
    MixIndex() {
        const Palette &p = palette();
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
                        mixes_.push_back({
                            {laid_out(entries), average},
                            seen,
                            spread,
                            contrast_with_black(average) >= least_contrast
                        });
                    }
        cells_.resize(std::size_t(cells_l) * cells_a * cells_b);
        for (const Mix &mix : mixes_)
            cells_[cell_index(cell_of(mix.seen))].push_back(&mix);
    }

    // The best mix for a colour in light. keep_contrast: the colour stands
    // out from black by 3:1 or more, and so must its mix. The cubes are
    // searched in shells round the colour's own, until a shell lies farther
    // than the best cost found (no mix costs less than its distance).
    const Chosen &choose(const Linear &wanted, bool keep_contrast) const {
        const Lab target = lab_of(wanted);
        const std::array<int, 3> centre = cell_of(target);
        double best_cost = std::numeric_limits<double>::max();
        const Mix *best = nullptr;
        for (int shell = 0; shell < cells_b; ++shell) {
            if (best && (shell - 1) * cell_size > best_cost)
                break;
            for (int dl = -shell; dl <= shell; ++dl)
                for (int da = -shell; da <= shell; ++da)
                    for (int db = -shell; db <= shell; ++db) {
                        if (std::max({std::abs(dl), std::abs(da), std::abs(db)}) != shell)
                            continue;
                        const std::array<int, 3> cell{centre[0] + dl, centre[1] + da,
                                                      centre[2] + db};
                        if (cell[0] < 0 || cell[1] < 0 || cell[2] < 0 || cell[0] >= cells_l ||
                            cell[1] >= cells_a || cell[2] >= cells_b)
                            continue;
                        for (const Mix *mix : cells_[cell_index(cell)]) {
                            if (keep_contrast && !mix->contrasting)
                                continue;
                            const double cost =
                                distance(mix->seen, target) + spread_weight * mix->spread;
                            if (cost < best_cost) {
                                best_cost = cost;
                                best = mix;
                            }
                        }
                    }
        }
        return best->chosen;
    }

  private:
    // Cubes of this side, over L* 0..100, a* -100..100 and b* -110..100 (the
    // mixes lie within; a colour beyond is filed at the nearest edge).
    static constexpr double cell_size = 8;
    static constexpr int cells_l = 13, cells_a = 26, cells_b = 27;

    static std::array<int, 3> cell_of(const Lab &c) {
        auto cell = [](double v, double low, int count) {
            return std::clamp(int(std::floor((v - low) / cell_size)), 0, count - 1);
        };
        return {cell(c.l, 0, cells_l), cell(c.a, -100, cells_a), cell(c.b, -110, cells_b)};
    }
    static std::size_t cell_index(const std::array<int, 3> &cell) {
        return (std::size_t(cell[0]) * cells_a + cell[1]) * cells_b + cell[2];
    }

    std::vector<Mix> mixes_;
    std::vector<std::vector<const Mix *>> cells_;
};

const Chosen &choose(const Linear &wanted, bool keep_contrast) {
    static const MixIndex index;
    return index.choose(wanted, keep_contrast);
}

// The mixes chosen so far in one picture, by the colour wanted (each channel
// in light to 1/4095) and whether it must stand out from black: a picture
// asks for the same few colours over and over.
class MixCache {
  public:
    const Chosen &choose_for(const Linear &wanted, bool keep_contrast) {
        auto step = [](double c) { return std::uint64_t(std::lround(c * 4095)); };
        const std::uint64_t key = step(wanted.r) << 25 | step(wanted.g) << 13 |
                                  step(wanted.b) << 1 | std::uint64_t(keep_contrast);
        auto found = chosen_.find(key);
        if (found == chosen_.end())
            found = chosen_.emplace(key, choose(wanted, keep_contrast)).first;
        return found->second;
    }

  private:
    std::unordered_map<std::uint64_t, Chosen> chosen_;
};

Linear linear_of(const Rgba &pixel) {
    return {to_linear(pixel.r), to_linear(pixel.g), to_linear(pixel.b)};
}

// The entry a pixel at the outline takes from its colour's mix: the one at
// its place, or, where that one is darker than 3:1 and the pixel is not, the
// mix's entry nearest the pixel's colour among those that are not. There the
// block's other pixels are background, so the pixel shows alone, not
// blended with the rest of its mix.
std::uint8_t contrasting_entry(const BlockMix &mix, int place, const Lab &own) {
    const Palette &p = palette();
    if (contrast_with_black(p.linear[mix[place]]) >= least_contrast)
        return mix[place];
    std::uint8_t best = mix[place];
    double nearest = std::numeric_limits<double>::max();
    for (std::uint8_t entry : mix)
        if (contrast_with_black(p.linear[entry]) >= least_contrast &&
            distance(p.lab[entry], own) < nearest) {
            nearest = distance(p.lab[entry], own);
            best = entry;
        }
    return best;
}

// One 2 x 2 block of the picture as the quantiser sees it.
struct Block {
    int painted = 0;      // pixels painted, 0 to 4
    bool smooth = true;   // all painted pixels near the first (noise, a gentle slope)
    Linear mean{0, 0, 0}; // of the painted pixels, in light
    Lab seen{0, 0, 0};    // the mean in CIELAB
    bool keep_contrast;   // every painted pixel stands out from black by 3:1
    bool at_outline;      // some of its pixels are less than half covered, or off the image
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
                    block.at_outline = block.at_outline || x >= image.width || y >= image.height ||
                                       image.at(x, y).a < 128;
                    if (x >= image.width || y >= image.height || image.at(x, y).a == 0)
                        continue;
                    const Rgba &pixel = image.at(x, y), &first = image.at(2 * bx, 2 * by);
                    block.smooth = block.smooth && first.a != 0 &&
                                   std::abs(pixel.r - first.r) <= smooth_step &&
                                   std::abs(pixel.g - first.g) <= smooth_step &&
                                   std::abs(pixel.b - first.b) <= smooth_step;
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
    MixCache cache;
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
            // A block of about one colour shows that colour's mix. Where its
            // pixels differ (an edge, a fine line), each pixel takes its own
            // colour's mix, the entry at its place in the block, so that the
            // edge stays where it is.
            Linear shown{0, 0, 0};
            const Chosen *whole =
                block.smooth ? &cache.choose_for(wanted, block.keep_contrast) : nullptr;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = 2 * bx + dx, y = 2 * by + dy;
                    if (x >= image.width || y >= image.height || image.at(x, y).a == 0)
                        continue;
                    std::uint8_t entry = whole ? whole->mix[dy * 2 + dx] : 0;
                    if (!whole) {
                        const Linear own = linear_of(image.at(x, y));
                        const Linear pixel_wanted{std::clamp(own.r + debt.r, 0.0, 1.0),
                                                  std::clamp(own.g + debt.g, 0.0, 1.0),
                                                  std::clamp(own.b + debt.b, 0.0, 1.0)};
                        const bool keep = contrast_with_black(own) >= least_contrast;
                        const BlockMix &mix = cache.choose_for(pixel_wanted, keep).mix;
                        entry = keep && block.at_outline
                                    ? contrasting_entry(mix, dy * 2 + dx, lab_of(own))
                                    : mix[dy * 2 + dx];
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
