#include "picture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace {

artwork::Icon icon_of(const std::string &shapes) {
    return {
        R"(<g fill="none">)" + shapes + "</g>", {0, 0, 32, 32}
    };
}

TEST(Picture, TrimsTheArtScalesItToFitAndCentresItOnColourZero) {
    struct Case {
        const char *what;
        const char *shape;
        int width, height;
        int left, top, right, bottom; // the art's pixels, inclusive
    };
    // White, so every pixel of the art is colour 15 and the rest colour 0.
    for (const Case &c : {
  // 16 x 8 units: as wide as the picture, 170 rows high.
             Case{"a wide shape",          "M4 4h16v8H4z",   340, 380, 0,  105, 339, 274},
 // 8 x 16 units: as high as the picture, 190 columns wide.
             Case{"a tall shape",          "M20 2h8v16h-8z", 340, 380, 75, 0,   264, 379},
 // 8 x 8 units in the kangaroo's narrower picture: 290 pixels square.
             Case{"a square in 290 x 380", "M4 4h8v8H4z",    290, 380, 0,  45,  289, 334},
    }) {
        SCOPED_TRACE(c.what);
        const bmp::IndexedImage image = artwork::make_picture(
            icon_of(std::string(R"(<path fill="#fff" d=")") + c.shape + R"("/>)"), c.width,
            c.height);
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const bool art = x >= c.left && x <= c.right && y >= c.top && y <= c.bottom;
                ASSERT_EQ(image.pixels[y * c.width + x], art ? 15 : 0) << x << ", " << y;
            }
    }
}

TEST(Picture, RefusesAnIconThatPaintsNothing) {
    EXPECT_THROW(artwork::make_picture(icon_of(""), 340, 380), std::runtime_error);
}

// Cairo makes no surface above 32767 pixels on a side: pixels that tall are
// refused with a reason, where their surface's missing pixels were written to.
TEST(Picture, RefusesPixelsTooLargeForADrawingSurface) {
    const std::pair<int, int> sizes[] = {
        {16,    32768},
        {32768, 16   },
    };
    for (const auto &[width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        artwork::RgbaImage pixels{width, height,
                                  std::vector<artwork::Rgba>(std::size_t(width) * height,
                                                             artwork::Rgba{255, 255, 255, 255})};
        try {
            artwork::make_picture(artwork::Drawing(std::move(pixels)), 340, 380);
            ADD_FAILURE() << "made";
        } catch (const std::runtime_error &error) {
            EXPECT_NE(std::string(error.what()).find("cannot make a drawing surface of "),
                      std::string::npos)
                << error.what();
        }
    }
}

} // namespace
