// What the small font draws, with the font file the build makes.
#include "built_fonts.h"
#include "screen_probe.h"

#include "game/animal_spaces.h"
#include "platform/stroke_font.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace platform;
using namespace font_samples;
using namespace testing_support;

// The font is built on the first call and then shared by all tests, which is why it is handed out
// as const.
const StrokeFont &small_font() {
    static const StrokeFont font = built_small_font();
    return font;
}

std::string printable_ascii() {
    std::string text;
    for (int c = 32; c <= 126; ++c)
        text += static_cast<char>(c);
    return text;
}

// Each call draws on a new screen, so the box holds this text alone. Colour 15 matters only in not
// being 0, which ink_box takes as background.
Box ink_of(int size, int x, int y, const std::string &text) {
    auto s = blank_screen();
    draw_stroke_text(*s, small_font(), size, x, y, text.c_str(), 15);
    return ink_box(*s);
}

TEST(StrokeText, EveryPlayFieldLabelLiesStrictlyInsideItsRectangle) {
    for (const game::AnimalSpace &space : game::animal_spaces) {
        const Box ink = ink_of(4, space.label_x, space.label_y, space.label);
        // Without any ink the edges of the box describe no pixel, and the comparisons below would
        // mean nothing.
        ASSERT_FALSE(ink.empty()) << space.label;
        EXPECT_GT(ink.left, space.rect_left) << space.label;
        EXPECT_LT(ink.right, space.rect_right) << space.label;
        EXPECT_GT(ink.top, space.rect_top) << space.label;
        EXPECT_LT(ink.bottom, space.rect_bottom) << space.label;
    }
}

// Drawn at y 200 where nothing is clipped: a line at y 465 may reach 14 rows down.
TEST(StrokeText, LinesAtRow465StayOnTheScreen) {
    for (const std::string &text :
         {std::string("Press a key to exit."), std::string("PRESS A KEY or ESC to quit."),
          std::string("NO. This is RABBIT's space."), printable_ascii()}) {
        const Box ink = ink_of(4, 0, 200, text);
        EXPECT_LE(ink.bottom, 200 + (screen_height - 1 - 465)) << text;
    }
}

// The position is the top-left corner of the cell, and textheight covers
// every row that any character reaches.
TEST(StrokeText, EveryCharacterLiesInTheCellBelowAndRightOfThePosition) {
    for (int size = 1; size <= 10; ++size) {
        // Starting at column 5 and row 100 leaves blank screen to the left and above, so ink on
        // the wrong side of the position is seen rather than clipped away.
        const Box ink = ink_of(size, 5, 100, printable_ascii());
        EXPECT_GE(ink.left, 5) << "size " << size;
        EXPECT_GE(ink.top, 100) << "size " << size;
        // Strictly less, because a cell of height h starting at row 100 ends at row 99 + h.
        EXPECT_LT(ink.bottom, 100 + stroke_text_height(small_font(), size)) << "size " << size;
    }
}

// The pen is lifted between strokes: nothing joins the bar of "!" to its dot.
TEST(StrokeText, StrokesStaySeparate) {
    auto s = blank_screen();
    draw_stroke_text(*s, small_font(), 10, 100, 100, "!", 15);
    const Box ink = ink_box(*s);
    int empty_rows = 0;
    for (int y = ink.top; y <= ink.bottom; ++y) {
        bool empty = true;
        for (int x = ink.left; x <= ink.right; ++x)
            empty = empty && s->pixel(x, y) == 0;
        // Adds 1 for a row without ink. The first and last rows of the box hold ink by definition,
        // so the rows counted lie between the bar and the dot.
        empty_rows += empty;
    }
    EXPECT_GE(empty_rows, 2);
}

TEST(StrokeText, ScalesInProportionToTheCharacterSize) {
    const Box at4 = ink_of(4, 0, 0, "HIPPOPOTAMUS");
    const Box at8 = ink_of(8, 0, 0, "HIPPOPOTAMUS");
    // Right minus left is the distance between the outer columns, one less than the width, and it
    // is this distance that doubles. The tolerance leaves room for rounding at both ends.
    EXPECT_NEAR(at8.right - at8.left, 2 * (at4.right - at4.left), 2);
    EXPECT_NEAR(at8.bottom - at8.top, 2 * (at4.bottom - at4.top), 2);
    // Height counts both end rows, so 1 is taken off before doubling: 20 at size 4 predicts 39 at
    // size 8, give or take 1.
    EXPECT_NEAR(stroke_text_height(small_font(), 8) - 1,
                2 * (stroke_text_height(small_font(), 4) - 1), 1);
    int previous_width = 0;
    for (int size = 1; size <= 10; ++size) {
        const Box ink = ink_of(size, 0, 0, "HIPPOPOTAMUS");
        // Strictly greater, so two neighbouring sizes may not round to the same width.
        EXPECT_GT(ink.right - ink.left, previous_width) << "size " << size;
        previous_width = ink.right - ink.left;
    }
}

TEST(StrokeText, CharactersOutsideTheFontDrawNothingAndTakeNoRoom) {
    auto plain = blank_screen(), with_unknown = blank_screen();
    draw_stroke_text(*plain, small_font(), 4, 10, 10, "CAT", 15);
    // Covers codes below the font, 127 just past its last character, and two bytes that are
    // negative where char is signed. The final 0 ends the string.
    const char text_with_unknown[] = {'C', 1, 'A', '\x80', '\xFF', 'T', 127, 0};
    draw_stroke_text(*with_unknown, small_font(), 4, 10, 10, text_with_unknown, 15);
    // Comparing all pixels also catches an unknown character that draws nothing but still moves
    // the pen, since A or T would then be shifted.
    EXPECT_EQ(plain->pixels, with_unknown->pixels);
}

TEST(StrokeText, TextRunningOffEveryEdgeIsClipped) {
    auto s = blank_screen();
    // This text crosses the left and top edges and the next one the right and bottom. Sharing a
    // screen lets one box show that ink reaches all four outermost lines, so clipping cuts strokes
    // at the edge instead of dropping them whole.
    draw_stroke_text(*s, small_font(), 10, -20, -10, "HHHH", 15);
    draw_stroke_text(*s, small_font(), 10, 600, 460, "HHHH", 15);
    const Box ink = ink_box(*s);
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.top, 0);
    EXPECT_EQ(ink.right, screen_width - 1);
    EXPECT_EQ(ink.bottom, screen_height - 1);
}

} // namespace
