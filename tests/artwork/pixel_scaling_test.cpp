#include "pixel_scaling.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using artwork::Rgba;
using artwork::RgbaImage;

RgbaImage picture(int width, int height, std::vector<Rgba> pixels) {
    return {width, height, std::move(pixels)};
}

constexpr Rgba white{255, 255, 255, 255};
constexpr Rgba clear{0, 0, 0, 0};

TEST(PixelScaling, MadeSmallerEachPixelIsTheAverageOfThoseItCovers) {
    // Four pixels into one: the average of white, black, and two half-covered reds.
    const RgbaImage shown = artwork::scale_pixels(
        picture(2, 2,
                {
                    white, {0,   0, 0, 255},
                     {100, 0, 0, 128},
                     {100, 0, 0, 128}
    }),
        1, 1, {0.5, 0, 0});
    ASSERT_EQ(shown.pixels.size(), 1u);
    const Rgba &p = shown.pixels[0];
    EXPECT_EQ(p.r, (255 + 0 + 100 + 100 + 2) / 4);
    EXPECT_EQ(p.g, (255 + 2) / 4);
    EXPECT_EQ(p.a, (255 + 255 + 128 + 128 + 2) / 4);
}

TEST(PixelScaling, MadeLargerItInterpolatesBetweenNeighbours) {
    // Two columns to four: the middle two mix them a quarter and three quarters.
    constexpr Rgba black{0, 0, 0, 255}, grey{200, 200, 200, 255};
    const RgbaImage shown =
        artwork::scale_pixels(picture(2, 2, {black, grey, black, grey}), 4, 4, {2, 0, 0});
    ASSERT_EQ(shown.pixels.size(), 16u);
    EXPECT_EQ(shown.at(1, 1).r, 50);
    EXPECT_EQ(shown.at(2, 1).r, 150);
    EXPECT_EQ(shown.at(2, 1).a, 255);
    // At the picture's edge the outside is transparent: a quarter of the way there.
    EXPECT_EQ(shown.at(0, 1).a, 191);
    EXPECT_EQ(shown.at(0, 1).r, 0);
    EXPECT_EQ(shown.at(3, 1).a, 191);
    EXPECT_EQ(shown.at(3, 1).r, 150);
}

TEST(PixelScaling, OutsideThePictureTheCanvasStaysTransparent) {
    const RgbaImage shown =
        artwork::scale_pixels(picture(2, 2, std::vector<Rgba>(4, white)), 6, 4, {1, 2, 1});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
            EXPECT_EQ(shown.at(x, y).a, inside ? 255 : 0) << x << ", " << y;
        }
}

TEST(PixelScaling, ColourNeverExceedsItsCoverage) {
    // Premultiplied stays premultiplied, whatever the rounding of the weights.
    std::vector<Rgba> pixels;
    for (int i = 0; i < 49; ++i) {
        const auto a = static_cast<std::uint8_t>(i * 5 % 256);
        pixels.push_back({a, static_cast<std::uint8_t>(a / 2), a, a});
    }
    for (const double scale : {0.31, 0.5, 1.0, 1.7, 3.3}) {
        const RgbaImage shown =
            artwork::scale_pixels(picture(7, 7, pixels), 13, 11, {scale, 0.4, 0.3});
        for (const Rgba &p : shown.pixels) {
            EXPECT_LE(p.r, p.a) << scale;
            EXPECT_LE(p.g, p.a) << scale;
        }
    }
    EXPECT_EQ(artwork::scale_pixels(picture(1, 1, {clear}), 3, 3, {2, 0, 0}).pixels,
              std::vector<Rgba>(9, clear));
}

} // namespace
