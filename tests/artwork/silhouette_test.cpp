#include "silhouette.h"
#include "silhouette_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace {

using artwork::silhouette_size;

artwork::Icon icon_of(const std::string &shapes, double width = 32, double height = 32) {
    return {
        R"(<g fill="none">)" + shapes + "</g>", {0, 0, width, height}
    };
}

int at(const bmp::IndexedImage &image, int x, int y) {
    return image.pixels[y * image.width + x];
}

// The rows that hold any part of the silhouette.
std::set<int> used_rows(const bmp::IndexedImage &image) {
    std::set<int> rows;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (at(image, x, y))
                rows.insert(y);
    return rows;
}

TEST(Silhouette, IsOneSolidColourOnColourZero) {
    const bmp::IndexedImage image =
        artwork::make_silhouette(icon_of(R"(<circle cx="16" cy="16" r="16" fill="#9b9b9b"/>)"));
    ASSERT_EQ(image.width, silhouette_size);
    ASSERT_EQ(image.height, silhouette_size);
    EXPECT_EQ(std::set<std::uint8_t>(image.pixels.begin(), image.pixels.end()),
              (std::set<std::uint8_t>{0, 15}));
    EXPECT_EQ(at(image, 0, 0), 0);
    EXPECT_EQ(at(image, 20, 20), 15);
}

TEST(Silhouette, CutsOutSmallDarkFeaturesThatTheBodyEncloses) {
    // A grey square body of 16 units fills the 40 pixels: 2.5 pixels per unit.
    // Grey and near-black are too close for an inner outline, so only the
    // feature rule can cut.
    struct Case {
        const char *what;
        const char *feature;          // a dark square inside the body at 8..24
        int left, top, right, bottom; // the pixels it covers
        bool cut;
    };
    for (const Case &c : {
             Case{"an eye",                          "M12 12h2v2h-2z", 10, 10, 15, 15, true },
             Case{"a patch too big for a feature",   "M12 12h4v4h-4z", 10, 10, 20, 20, false},
             Case{"a stripe, long and thin",         "M12 12h4v1h-4z", 10, 10, 20, 12, false},
             Case{"a mark that reaches the outline", "M8 12h2v2H8z",   0,  10, 5,  15, false},
    }) {
        SCOPED_TRACE(c.what);
        const bmp::IndexedImage image = artwork::make_silhouette(icon_of(
            std::string(R"(<path fill="#636363" d="M8 8h16v16H8z"/><path fill="#1c1c1c" d=")") +
            c.feature + R"("/>)"));
        for (int y = c.top - 1; y <= c.bottom; ++y)
            for (int x = std::max(c.left - 1, 0); x <= c.right; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                EXPECT_EQ(at(image, x, y), inside && c.cut ? 0 : 15) << x << ", " << y;
            }
    }
}

TEST(Silhouette, KeepsADarkBodyWhole) {
    // A dark animal, or a dark part reaching the outline, is body, not a feature.
    const bmp::IndexedImage image =
        artwork::make_silhouette(icon_of(R"(<path fill="#212121" d="M4 4h24v24H4z"/>)"));
    EXPECT_EQ(image.pixels, std::vector<std::uint8_t>(silhouette_size * silhouette_size, 15));
}

TEST(Silhouette, CutsTheEdgeWhereADarkPartMeetsAMuchLighterOneKeepingItOnePiece) {
    // White left half, dark grey right half: the dark side's first column
    // goes, but for the one pixel that holds the two halves together.
    const bmp::IndexedImage image = artwork::make_silhouette(icon_of(
        R"(<path fill="#fff" d="M0 0h16v32H0z"/><path fill="#533566" d="M16 0h16v32H16z"/>)"));
    int kept = 0;
    for (int y = 0; y < silhouette_size; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(at(image, 19, y), 15);
        kept += at(image, 20, y) != 0;
        EXPECT_EQ(at(image, 21, y), 15);
    }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(artwork::connected_parts(artwork::white_of(image)).size(), 1u);
}

TEST(Silhouette, AnInnerOutlineRoundALightPartLeavesItHeldOn) {
    // A dark body with a white belly: the ring round the belly is cut but
    // for the one pixel that keeps the belly on the body.
    const bmp::IndexedImage image = artwork::make_silhouette(icon_of(
        R"(<path fill="#533566" d="M0 0h32v32H0z"/><circle cx="16" cy="16" r="8" fill="#fff"/>)"));
    const artwork::Mask white = artwork::white_of(image);
    EXPECT_EQ(artwork::connected_parts(white).size(), 1u);
    EXPECT_EQ(at(image, 20, 20), 15) << "the belly is kept";
    EXPECT_GT(silhouette_size * silhouette_size - white.count(), 30u) << "the ring is cut";
}

TEST(Silhouette, LeavesSpecksOfLighterColourUncut) {
    // A light dot one pixel across draws no line: its dark rim stays.
    const bmp::IndexedImage image = artwork::make_silhouette(icon_of(
        R"(<path fill="#533566" d="M0 0h32v32H0z"/><path fill="#fff" d="M16 16h.8v.8H16z"/>)"));
    EXPECT_EQ(image.pixels, std::vector<std::uint8_t>(silhouette_size * silhouette_size, 15));
}

TEST(Silhouette, ScalesTheArtToFortyPixelsAndCentresIt) {
    // A wide shape, 32 x 16 units: 40 x 20 pixels, with 10 empty rows above and below.
    const bmp::IndexedImage image =
        artwork::make_silhouette(icon_of(R"(<path fill="#fff" d="M0 8h32v16H0z"/>)"));
    const std::set<int> rows = used_rows(image);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(*rows.begin(), 10);
    EXPECT_EQ(*rows.rbegin(), 29);
    EXPECT_EQ(at(image, 0, 20), 15);
    EXPECT_EQ(at(image, 39, 20), 15);
}

TEST(Silhouette, RefusesAnIconThatPaintsNothing) {
    EXPECT_THROW(artwork::make_silhouette(icon_of("")), std::runtime_error);
}

} // namespace
