#include "quantiser.h"

#include "pictures/program_palette.h"
#include "platform/ega_colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

namespace {

using artwork::best_mix;
using artwork::BlockMix;

// The colour arithmetic here is the test's own: light adds up in linear
// sRGB, and hue and contrast are read from it by the usual formulas.
struct Linear {
    double r, g, b;
};

double to_linear(int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

Linear entry_light(int entry) {
    const platform::Rgb c = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
    return {to_linear(c.r), to_linear(c.g), to_linear(c.b)};
}

Linear average(const BlockMix &mix) {
    Linear sum{0, 0, 0};
    for (std::uint8_t e : mix) {
        const Linear c = entry_light(e);
        sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4};
    }
    return sum;
}

double contrast_with_black(const Linear &c) {
    return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b + 0.05) / 0.05;
}

// The hue angle in CIELAB, degrees: reds near 30, oranges 50 to 70, yellows near 100.
double hue(const Linear &c) {
    const double x = (0.4124 * c.r + 0.3576 * c.g + 0.1805 * c.b) / 0.95047;
    const double y = 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
    const double z = (0.0193 * c.r + 0.1192 * c.g + 0.9505 * c.b) / 1.08883;
    const double a = 500 * (std::cbrt(x) - std::cbrt(y)), b = 200 * (std::cbrt(y) - std::cbrt(z));
    const double h = std::atan2(b, a) * 180 / std::numbers::pi;
    return h < 0 ? h + 360 : h;
}

std::set<int> entries(const BlockMix &mix) {
    return {mix.begin(), mix.end()};
}

TEST(Quantiser, EveryPaletteColourStaysItselfAlone) {
    for (int entry = 0; entry < 16; ++entry) {
        SCOPED_TRACE(entry);
        const platform::Rgb colour = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
        EXPECT_EQ(entries(best_mix(colour.r, colour.g, colour.b)), std::set<int>{entry});
    }
}

TEST(Quantiser, ColoursBetweenEntriesBecomeMixesOfNearEntries) {
    struct Case {
        const char *colour;
        std::uint8_t r, g, b;
        std::set<int> allowed; // every entry of the mix is one of these
    };
    // A grey is mixed of the palette's greys alone, with no colour in it;
    // mid grey is the average of black and white as much as of the two
    // greys, and the spread counts against the far pair.
    // clang-format off
    const Case cases[] = {
        {"mid grey",    0x80, 0x80, 0x80, {0, 7, 8}  },
        {"pale yellow", 0xFF, 0xFF, 0xAA, {11, 15, 8}},
        {"light grey",  0xD3, 0xD3, 0xD3, {8, 15}    },
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colour);
        const std::set<int> mix = entries(best_mix(c.r, c.g, c.b));
        EXPECT_GT(mix.size(), 1u);
        for (int entry : mix)
            EXPECT_TRUE(c.allowed.contains(entry)) << entry;
    }
}

TEST(Quantiser, BrownsComeOutBrownAndOrangesOrange) {
    // The set's own browns and oranges: the mix keeps the colour's hue
    // within a few degrees and, for the browns, holds the palette's brown.
    struct Case {
        const char *colour;
        std::uint8_t r, g, b;
        bool holds_brown;
    };
    // clang-format off
    const Case cases[] = {
        {"moose brown",   0xA5, 0x69, 0x53, true },
        {"beaver brown",  0x7D, 0x45, 0x33, true },
        {"dark brown",    0x6D, 0x45, 0x34, true },
        {"tiger orange",  0xFF, 0x67, 0x23, false},
        {"tiger light",   0xFF, 0x82, 0x2D, false},
        {"camel orange",  0xF3, 0xAD, 0x61, false},
    };
    // clang-format on
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colour);
        const BlockMix mix = best_mix(c.r, c.g, c.b);
        const Linear wanted{to_linear(c.r), to_linear(c.g), to_linear(c.b)};
        EXPECT_NEAR(hue(average(mix)), hue(wanted), 12);
        if (c.holds_brown) {
            EXPECT_TRUE(entries(mix).contains(6));
        }
        // Not the palette's reds alone: that reads pink, not brown or orange.
        EXPECT_FALSE(entries(mix) == std::set<int>{9} || entries(mix) == std::set<int>{1} ||
                     entries(mix) == (std::set<int>{1, 9}));
    }
}

TEST(Quantiser, KeepsColoursThatStandOutFromBlackStandingOut) {
    // A grey of 3.5:1 against black must not become the 2.8:1 dark grey; a
    // grey darker than 3:1 may be as dark as it is.
    const BlockMix grey = best_mix(0x63, 0x63, 0x63);
    EXPECT_GE(contrast_with_black(average(grey)), 3.0);
    EXPECT_NE(entries(grey), std::set<int>{7});
    const BlockMix dark = best_mix(0x30, 0x30, 0x30);
    EXPECT_LT(contrast_with_black(average(dark)), 3.0);
}

TEST(Quantiser, AFlatAreaAveragesToItsColourAndAGradientDoesNotBand) {
    // A horizontal ramp of greys, 128 wide: the light of each column of 8
    // blocks follows the ramp, rising from column to column.
    artwork::RgbaImage ramp{128, 16, {}};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 128; ++x)
            ramp.pixels.push_back(
                {std::uint8_t(x * 2), std::uint8_t(x * 2), std::uint8_t(x * 2), 255});
    const bmp::IndexedImage result = artwork::quantise(ramp);
    double previous = -1;
    for (int column = 0; column < 128; column += 16) {
        double shown = 0, wanted = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = column; x < column + 16; ++x) {
                const Linear c = entry_light(result.pixels[y * 128 + x]);
                shown += 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
                wanted += to_linear(x * 2);
            }
        SCOPED_TRACE(column);
        EXPECT_NEAR(shown / 256, wanted / 256, 0.02);
        EXPECT_GT(shown, previous);
        previous = shown;
    }
}

TEST(Quantiser, AFineLineStaysOnItsPixels) {
    // A white line one pixel wide on dark grey keeps to its own column.
    artwork::RgbaImage image{8, 8, {}};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.pixels.push_back(x == 3 ? artwork::Rgba{255, 255, 255, 255}
                                          : artwork::Rgba{0x55, 0x55, 0x55, 255});
    const bmp::IndexedImage result = artwork::quantise(image);
    for (int y = 0; y < 8; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(result.pixels[y * 8 + 3], 15);
        EXPECT_EQ(result.pixels[y * 8 + 2], 7);
    }
}

TEST(Quantiser, UnpaintedPixelsAreExactlyColourZero) {
    artwork::RgbaImage image{
        3, 1, {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}, {3, 3, 3, 8}}
    };
    const bmp::IndexedImage result = artwork::quantise(image);
    EXPECT_EQ(result.width, 3);
    EXPECT_EQ(result.height, 1);
    EXPECT_EQ(result.pixels[0], 0);
    EXPECT_EQ(result.pixels[1], 15);
}

} // namespace
