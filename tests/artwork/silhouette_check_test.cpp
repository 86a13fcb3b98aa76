#include "artwork_set.h"
#include "installed_artwork.h"
#include "silhouette_check.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

using artwork::CheckedSilhouette;
using artwork::Mask;

// A 40 x 40 silhouette with the rectangles given as left, top, width, height white.
bmp::IndexedImage silhouette_of(std::initializer_list<std::array<int, 4>> rectangles) {
    bmp::IndexedImage image{40, 40, std::vector<std::uint8_t>(40 * 40)};
    for (const auto &[left, top, width, height] : rectangles)
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                image.pixels[y * 40 + x] = 15;
    return image;
}

// A body on four legs, each a one-pixel line that steps diagonally down
// from the body, as a thin leg comes out at 40 x 40: its pixels touch only
// at their corners.
bmp::IndexedImage body_on_diagonal_legs() {
    bmp::IndexedImage image = silhouette_of({
        {8, 8, 24, 12}
    });
    for (const int foot : {10, 15, 24, 29})
        for (int step = 0; step < 10; ++step)
            image.pixels[(20 + step) * 40 + foot + (foot < 20 ? -step : step)] = 15;
    return image;
}

TEST(SilhouetteCheck, ConnectednessIsTheLargestPartsShare) {
    struct Case {
        const char *what;
        bmp::IndexedImage image;
        double connectedness;
    };
    for (const Case &c : {
             Case{"one block",                   silhouette_of({{0, 0, 10, 10}}),                 1.0},
             Case{"a block and a speck",         silhouette_of({{0, 0, 10, 9}, {20, 20, 10, 1}}), 0.9},
             Case{"touching at a corner is one", silhouette_of({{0, 0, 2, 2}, {2, 2, 2, 2}}),     1.0},
             Case{"a corner's gap is two",       silhouette_of({{0, 0, 2, 2}, {3, 3, 2, 2}}),     0.5},
             Case{"thin diagonal legs",          body_on_diagonal_legs(),                         1.0},
             Case{"nothing",                     silhouette_of({}),                               1.0},
    }) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(artwork::connectedness(artwork::white_of(c.image)), c.connectedness);
    }
}

TEST(SilhouetteCheck, OverlapIsMeasuredWithEachCentredInItsBlock) {
    // The same square in two corners overlaps wholly once both are centred;
    // a square and a bar of half its height overlap by one half.
    const Mask corner = artwork::centred_in_block(artwork::white_of(silhouette_of({
        {0, 0, 8, 8}
    })));
    const Mask other = artwork::centred_in_block(artwork::white_of(silhouette_of({
        {32, 32, 8, 8}
    })));
    const Mask bar = artwork::centred_in_block(artwork::white_of(silhouette_of({
        {0, 0, 8, 4}
    })));
    EXPECT_EQ(corner.width, 41);
    EXPECT_DOUBLE_EQ(artwork::overlap(corner, other), 1.0);
    EXPECT_DOUBLE_EQ(artwork::overlap(corner, bar), 0.5);
}

TEST(SilhouetteCheck, ShiftedOverlapIsTheBestOverSmallMovesAndMirroring) {
    auto block = [](std::initializer_list<std::array<int, 4>> rectangles) {
        return artwork::centred_in_block(artwork::white_of(silhouette_of(rectangles)));
    };
    auto moved = [](const Mask &mask, int dx) {
        Mask out(mask.width, mask.height);
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                if (x - dx >= 0 && x - dx < mask.width)
                    out.set[y * mask.width + x] = mask.set[y * mask.width + x - dx];
        return out;
    };
    // An L and the same L facing the other way.
    const Mask left = block({
        {0, 0, 8, 2},
        {0, 0, 2, 8}
    });
    const Mask right = block({
        {0, 0, 8, 2},
        {6, 0, 2, 8}
    });
    const Mask square = block({
        {0, 0, 8, 8}
    });
    struct Case {
        const char *what;
        Mask a, b;
        double centred, shifted;
    };
    const Mask by_3 = moved(square, 3), by_5 = moved(square, 5);
    for (const Case &c : {
             Case{"itself",                     square, square, 1.0,                1.0},
             Case{"moved by 3",                 square, by_3,   0.4545454545454545, 1.0},
             Case{"moved by 5: 3 of it undone", square, by_5,   0.2307692307692308, 0.6},
             Case{"mirrored",                   left,   right,  0.4,                1.0},
    }) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(artwork::overlap(c.a, c.b), c.centred);
        EXPECT_DOUBLE_EQ(artwork::shifted_overlap(c.a, c.b), c.shifted);
    }
    EXPECT_EQ(artwork::most_shift, 3);
    // The bound holds the figure as the report gives it.
    EXPECT_EQ(artwork::as_reported(0.6528), 0.65);
    EXPECT_EQ(artwork::as_reported(0.6551), 0.66);
}

TEST(SilhouetteCheck, NamesEachFigureOutsideItsBound) {
    const bmp::IndexedImage body = silhouette_of({
        {0, 10, 40, 20}
    });
    const Mask body_outline = artwork::white_of(body);
    // A hook and the same hook facing the other way.
    const bmp::IndexedImage left_facing = silhouette_of({
        {0, 0, 30, 6 },
        {0, 0, 6,  30}
    });
    const bmp::IndexedImage right_facing = silhouette_of({
        {0,  0, 30, 6 },
        {24, 0, 6,  30}
    });
    const std::vector<CheckedSilhouette> set = {
        {"whole",  body,                                              body_outline                   },
        {"twin",   silhouette_of({{0, 10, 40, 20}}),                  body_outline                   },
        {"pieces", silhouette_of({{0, 0, 10, 10}, {20, 20, 10, 10}}),
         artwork::white_of(silhouette_of({{0, 0, 10, 10}, {20, 20, 10, 10}}))                        },
        {"face",   silhouette_of({{10, 10, 20, 20}}),                 body_outline                   },
        {"left",   left_facing,                                       artwork::white_of(left_facing) },
        {"right",  right_facing,                                      artwork::white_of(right_facing)},
    };
    const std::vector<artwork::SilhouetteFigures> figures = artwork::check_silhouettes(set);
    // Centred, the two ways of facing are far apart: only mirrored are they one.
    EXPECT_LT(figures[4].largest_overlap, 0.5);
    EXPECT_EQ(artwork::silhouette_faults(figures),
              (std::vector<std::string>{
                  "whole looks like twin shifted or mirrored (overlap 1.00)",
                  "twin looks like whole shifted or mirrored (overlap 1.00)",
                  "pieces is in pieces: its largest part holds 0.50 of it",
                  "face does not show its picture's animal (overlap 0.50)",
                  "left looks like right shifted or mirrored (overlap 1.00)",
                  "right looks like left shifted or mirrored (overlap 1.00)",
              }));
}

// The figures of the built-in set, printed for the record and held to the
// bounds that make_artwork enforces.
TEST(SilhouetteCheck, TheBuiltInSetHoldsTogetherAndNoTwoLookAlike) {
    const std::vector<artwork::SilhouetteFigures> figures =
        artwork::check_silhouettes(artwork::silhouettes_to_check(
            artwork::IconSet(icon_package_dir / "icons.json"), installed_artwork()));
    std::cout << artwork::silhouette_report(figures);
    ASSERT_EQ(figures.size(), 16u);
    for (const artwork::SilhouetteFigures &row : figures) {
        SCOPED_TRACE(row.name);
        EXPECT_GE(row.connectedness, artwork::least_connectedness);
        EXPECT_LE(artwork::as_reported(row.largest_shifted_overlap), artwork::most_overlap);
        EXPECT_GE(row.picture_match, artwork::least_picture_match);
    }
    // The bounds themselves, as the game needs them.
    EXPECT_EQ(artwork::least_connectedness, 0.95);
    EXPECT_EQ(artwork::most_overlap, 0.65);
    EXPECT_EQ(artwork::least_picture_match, 0.8);
}

} // namespace
