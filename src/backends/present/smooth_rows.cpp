#include "smooth_rows.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace platform {
namespace {

using Colours = std::array<std::uint32_t, 16>;

std::vector<Mix> mixes(int screen_size, int shown_size) {
    const int multiple = (shown_size + screen_size - 1) / screen_size;
    const long long large = static_cast<long long>(screen_size) * multiple;
    std::vector<Mix> out(shown_size);
    for (int p = 0; p < shown_size; ++p) {
        // The centre of window pixel p in the large picture, in 1/256ths,
        // less half a pixel: linear filtering between pixel centres.
        const long long at = std::max((2LL * p + 1) * large * 128 / shown_size - 128, 0LL);
        const long long near = at >> 8, far = std::min(near + 1, large - 1);
        out[p].first = static_cast<std::int16_t>(near / multiple);
        out[p].second = static_cast<std::int16_t>(far / multiple);
        // Steps of 8 keep the weights few, so that a column's colour can be
        // looked up for each pair of indices (a step is not to be seen).
        const int weight = static_cast<int>((at & 255) + 4) & ~7;
        if (weight == 256)
            out[p].first = out[p].second;
        out[p].weight = out[p].first == out[p].second ? 0 : static_cast<std::uint16_t>(weight);
    }
    return out;
}

void number_the_column_weights(SmoothScale &scale) {
    for (Mix &m : scale.columns) {
        auto &weights = scale.weights;
        auto known = std::find(weights.begin(), weights.end(), m.weight);
        m.level = static_cast<std::uint16_t>(known - weights.begin());
        if (known == weights.end())
            weights.push_back(m.weight);
    }
}

// Weight w of b against a, out of 256, for each of the four bytes at once;
// w 0 or a == b gives a. For one pixel or, as a vector, several.
template <typename Pixel> Pixel blend(Pixel a, Pixel b, std::uint32_t w) {
    const Pixel odd = ((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8 & 0xFF00FF;
    const Pixel even = ((a >> 8 & 0xFF00FF) * (256 - w) + (b >> 8 & 0xFF00FF) * w) & 0xFF00FF00;
    return odd | even;
}
using FourPixels = std::uint32_t __attribute__((vector_size(16)));

void blend_lines(const std::uint32_t *upper, const std::uint32_t *lower, std::uint32_t *out,
                 int count, std::uint32_t weight) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        FourPixels a, b;
        std::memcpy(&a, upper + x, sizeof a);
        std::memcpy(&b, lower + x, sizeof b);
        const FourPixels mixed = blend(a, b, weight);
        std::memcpy(out + x, &mixed, sizeof mixed);
    }
    for (; x < count; ++x)
        out[x] = blend(upper[x], lower[x], weight);
}

// The window positions [first, end) whose mix takes in a screen position of
// [from, to).
std::pair<int, int> mixed_from(const std::vector<Mix> &mix, int from, int to) {
    const auto first =
        std::partition_point(mix.begin(), mix.end(), [&](const Mix &m) { return m.second < from; });
    const auto end =
        std::partition_point(first, mix.end(), [&](const Mix &m) { return m.first < to; });
    return {static_cast<int>(first - mix.begin()), static_cast<int>(end - mix.begin())};
}

void make_column_colours(SmoothScale &scale, const Colours &colour) {
    if (!scale.of_pair.empty() && scale.made_from == colour)
        return;
    scale.of_pair.resize(scale.weights.size());
    for (std::size_t level = 0; level < scale.weights.size(); ++level)
        for (int pair = 0; pair < 256; ++pair)
            scale.of_pair[level][pair] =
                blend(colour[pair >> 4], colour[pair & 15], scale.weights[level]);
    scale.made_from = colour;
}

// Screen rows mixed across to the window's columns [left, right): each is
// used by two or three window rows in a row, so the last two are kept.
struct MixedRows {
    const SmoothScale &scale;
    const ScreenPixels &pixels;
    std::array<std::vector<std::uint32_t>, 2> line;
    std::array<int, 2> row = {-1, -1};

    const std::uint32_t *of(int screen_row, int keep, int left, int right) {
        for (int i = 0; i < 2; ++i)
            if (row[i] == screen_row)
                return line[i].data();
        const int i = row[0] == keep ? 1 : 0;
        line[i].resize(scale.columns.size());
        const std::uint8_t *indices = &pixels[screen_row * screen_width];
        for (int x = left; x < right; ++x) {
            const Mix &m = scale.columns[x];
            line[i][x] =
                scale.of_pair[m.level][(indices[m.first] & 15) << 4 | (indices[m.second] & 15)];
        }
        row[i] = screen_row;
        return line[i].data();
    }
};

} // namespace

void prepare_smooth_scale(SmoothScale &scale, int width, int height) {
    scale = {};
    scale.columns = mixes(screen_width, width);
    scale.rows = mixes(screen_height, height);
    number_the_column_weights(scale);
}

ScreenArea draw_smooth(SmoothScale &scale, const ScreenPixels &pixels, const Colours &colours,
                       const ScreenArea &part, std::uint32_t *origin, std::ptrdiff_t pitch) {
    const auto [left, right] = mixed_from(scale.columns, part.left, part.right);
    const auto [top, bottom] = mixed_from(scale.rows, part.top, part.bottom);
    make_column_colours(scale, colours);
    MixedRows mixed{
        scale, pixels, {  },
          { -1, -1}
    };
    for (int y = top; y < bottom; ++y) {
        std::uint32_t *out = origin + y * pitch;
        const Mix &rows = scale.rows[y];
        const std::uint32_t *upper = mixed.of(rows.first, rows.second, left, right);
        if (rows.weight == 0) {
            std::copy(upper + left, upper + right, out + left);
            continue;
        }
        const std::uint32_t *lower = mixed.of(rows.second, rows.first, left, right);
        blend_lines(upper + left, lower + left, out + left, right - left, rows.weight);
    }
    return {left, top, right, bottom};
}

} // namespace platform
