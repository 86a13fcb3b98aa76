#include "installed_artwork.h"
#include "light.h"
#include "outline_contrast.h"
#include "quantiser.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using artwork::Rgba;

// A 40 x 40 picture: a disc of `rim` with a core of `core` inside it.
artwork::RgbaImage disc(Rgba rim, Rgba core) {
    artwork::RgbaImage image{40, 40, {}};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const int d = (x - 20) * (x - 20) + (y - 20) * (y - 20);
            image.pixels.push_back(d < 100 ? core : d < 324 ? rim : Rgba{0, 0, 0, 0});
        }
    return image;
}

double contrast(const Rgba &c) {
    return artwork::contrast_with_black(
        {artwork::to_linear(c.r), artwork::to_linear(c.g), artwork::to_linear(c.b)});
}

TEST(OutlineContrast, TheBandIsTheDrawingsEdgeThreePixelsDeep) {
    const artwork::Mask band =
        artwork::outline_band(artwork::drawing_of(disc({200, 0, 0, 255}, {200, 0, 0, 255})));
    // Across the disc's middle row: the drawing spans x 3..37, its band the
    // three pixels at each end; the image's edge counts as outside.
    for (int x = 0; x < 40; ++x) {
        const bool drawn = x >= 3 && x <= 37;
        const bool in_band = drawn && (x <= 5 || x >= 35);
        EXPECT_EQ(band.set[20 * 40 + x], in_band) << "x " << x;
    }
    artwork::Mask full(4, 4);
    full.set.assign(16, 1);
    EXPECT_EQ(artwork::outline_band(full).count(), 16u) << "the image's edge is outside";
}

TEST(OutlineContrast, DarkOutlinesAreLiftedInTheirHueAndInsidesStayDark) {
    struct Case {
        const char *what;
        Rgba dark;
    };
    for (const Case &c : {
             Case{"a penguin's black back", Rgba{28, 28, 32, 255}},
             Case{"a beaver's dark brown",  Rgba{80, 45, 30, 255}},
             Case{"navy",                   Rgba{10, 10, 90, 255}},
             Case{"black",                  Rgba{0, 0, 0, 255}   },
             Case{"half covered, dark red", Rgba{60, 5, 5, 160}  },
    }) {
        SCOPED_TRACE(c.what);
        const artwork::RgbaImage source = disc(c.dark, c.dark);
        const artwork::RgbaImage lifted = artwork::outline_lifted(source);
        const Rgba edge = lifted.at(4, 20), inside = lifted.at(20, 20);
        EXPECT_GE(contrast(edge), artwork::least_contrast);
        EXPECT_LT(contrast(edge), artwork::least_contrast + 0.3) << "the nearest that reaches 3:1";
        EXPECT_EQ(edge.a, c.dark.a);
        EXPECT_EQ(inside, c.dark) << "a dark inside may stay dark";
        // The hue: the channels keep their order.
        EXPECT_EQ(edge.r >= edge.g, c.dark.r >= c.dark.g);
        EXPECT_EQ(edge.g >= edge.b, c.dark.g >= c.dark.b);
        // Quantised, the band shows on black; without the lift it would not.
        EXPECT_LE(artwork::dark_band_share(source, artwork::quantise(lifted)),
                  artwork::most_dark_band);
        EXPECT_GT(artwork::dark_band_share(source, artwork::quantise(source)), 0.5);
    }
    const artwork::RgbaImage light = disc({250, 200, 120, 255}, {20, 20, 20, 255});
    EXPECT_EQ(artwork::outline_lifted(light).pixels, light.pixels) << "light outlines stay";
}

// The figures of the built-in set, printed for the record and held to the
// bound that make_artwork enforces.
TEST(OutlineContrast, TheBuiltInPicturesOutlinesShowOnBlack) {
    const std::vector<artwork::OutlineFigures> figures = artwork::outlines_to_check(
        artwork::IconSet(icon_package_dir / "icons.json"), installed_artwork());
    std::cout << artwork::outline_report(figures);
    ASSERT_EQ(figures.size(), 16u);
    for (const artwork::OutlineFigures &row : figures)
        EXPECT_LE(row.dark_share, artwork::most_dark_band) << row.name;
    EXPECT_EQ(artwork::most_dark_band, 0.05);
    EXPECT_EQ(artwork::outline_band_depth, 3);
}

} // namespace
