// The present's conversion against the plain per-pixel reading of what it
// must do.
#include "backends/present/scaled_rows.h"
#include "platform/ega_colour.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace platform;

// The default palette's sixteen colours as 0xRRGGBB window pixels.
constexpr std::array<std::uint32_t, 16> colours = [] {
    std::array<std::uint32_t, 16> packed{};
    for (std::size_t i = 0; i < packed.size(); ++i)
        packed[i] = xrgb_word(ega_to_rgb(ega_default_palette[i]));
    return packed;
}();

// Every scale, every run length up to past two whole 16-pixel groups and
// every start within a group, with the high bits of the indices set: each
// window pixel is its index's colour, and nothing outside the run is written.
TEST(ScaledRows, EachIndexFillsScaleByScaleWindowPixelsAndNothingElse) {
    std::vector<std::uint8_t> indices(80);
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = static_cast<std::uint8_t>((i * 7 + 3) | (i % 3) << 4);
    for (int scale = 1; scale <= largest_table_scale; ++scale) {
        PairTable table;
        prepare_pair_table(table, colours, scale);
        for (int start = 0; start < 16; ++start)
            for (int count = 0; count <= 40; ++count) {
                const std::ptrdiff_t pitch = 50 * scale + 3;
                constexpr std::uint32_t untouched = 0xDEADBEEF;
                std::vector<std::uint32_t> window(pitch * (scale + 1), untouched);
                widen_rows(table, &indices[start], count, window.data() + 1, pitch);
                for (int row = 0; row <= scale; ++row)
                    for (int x = 0; x < pitch; ++x) {
                        const int source = (x - 1) / scale;
                        const bool inside = row < scale && x >= 1 && x - 1 < count * scale;
                        ASSERT_EQ(window[row * pitch + x],
                                  inside ? colours[indices[start + source] & 15] : untouched)
                            << "scale " << scale << " start " << start << " count " << count
                            << " row " << row << " x " << x;
                    }
            }
    }
}

TEST(ScaledRows, APairTableFollowsANewPalette) {
    PairTable table;
    prepare_pair_table(table, colours, 2);
    std::array<std::uint32_t, 16> other = colours;
    other[5] = 0x123456;
    prepare_pair_table(table, other, 2);
    const std::uint8_t indices[2] = {5, 5};
    std::uint32_t window[8];
    widen_rows(table, indices, 2, window, 4);
    EXPECT_EQ(window[0], 0x123456u);
    EXPECT_EQ(window[7], 0x123456u);
}

} // namespace
