/*
 * These tests check how true colours are reduced to the 16 palette entries by mixing two entries
 * in a checkerboard. best_mix picks the pair for one colour, and quantise applies such pairs over
 * an image by pixel position. The first tests fix the choice of pair, and the later ones use it to
 * predict whole images, with unpainted pixels as the exception.
 */
#include "checker_quantiser.h"

#include "pictures/program_palette.h"
#include "platform/ega_colour.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using artwork::best_mix;
using artwork::CheckerMix;

// Drops which entry falls on even and which on odd squares, as either order gives the same mix. A
// colour left unmixed gives a set of one.
std::set<int> entries(CheckerMix mix) {
    return {mix.even, mix.odd};
}

TEST(CheckerQuantiser, EveryPaletteColourStaysItselfAlone) {
    for (int entry = 0; entry < 16; ++entry) {
        SCOPED_TRACE(entry);
        const platform::Rgb colour = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
        const CheckerMix mix = best_mix(colour.r, colour.g, colour.b);
        EXPECT_EQ(mix.even, entry);
        EXPECT_EQ(mix.odd, entry);
    }
}

TEST(CheckerQuantiser, ColoursBetweenEntriesBecomeAMixOfTheNearestPair) {
    // The expected pairs average to the colour channel by channel. Orange lies between FF5555
    // (entry 9) and FFFF55 (entry 11): green is halfway from 55 to FF, which is AA.
    struct Case {
        const char *colour;
        std::uint8_t r, g, b;
        std::set<int> mix;
    };
    // Mid grey is the average of black and white as much as of the two greys:
    // the contrast penalty picks the greys, so the area does not flicker.
    for (const Case &c : {
             Case{"mid grey",     0x80, 0x80, 0x80, {7, 8}  },
             Case{"darkest grey", 0x2A, 0x2A, 0x2A, {0, 7}  },
             Case{"pale yellow",  0xFF, 0xFF, 0xAA, {11, 15}},
             Case{"orange",       0xFF, 0xAA, 0x55, {9, 11} }
    }) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(entries(best_mix(c.r, c.g, c.b)), c.mix);
    }
}

TEST(CheckerQuantiser, AnAreaOfOneColourBecomesOneEvenCheckerboard) {
    const artwork::RgbaImage image{5, 4, std::vector<artwork::Rgba>(20, {0x80, 0x80, 0x80, 255})};
    const bmp::IndexedImage result = artwork::quantise(image);
    const CheckerMix mix = best_mix(0x80, 0x80, 0x80);
    // With two equal entries the loop below would pass on a flat area and show nothing about the
    // checkerboard.
    ASSERT_NE(mix.even, mix.odd);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(result.pixels[y * 5 + x], (x + y) % 2 == 0 ? mix.even : mix.odd)
                << x << ", " << y;
}

TEST(CheckerQuantiser, UnpaintedPixelsAreExactlyColourZero) {
    // An alpha of 8 out of 255 still counts as unpainted, not just an alpha of 0. The opaque white
    // pixel between the two must not spill into either neighbour.
    artwork::RgbaImage image{
        3, 1, {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0xFF}, {3, 3, 3, 8}}
    };
    const bmp::IndexedImage result = artwork::quantise(image);
    EXPECT_EQ(result.width, 3);
    EXPECT_EQ(result.height, 1);
    EXPECT_EQ(result.pixels, (std::vector<std::uint8_t>{0, 15, 0}));
}

} // namespace
