// The play field: what it shows, and where its texts land.
#include "game/animal_spaces.h"
#include "game/play_field.h"
#include "game/score.h"
#include "headless_session.h"
#include "platform/graphics.h"
#include "platform/text_cursor.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using game::animal_spaces;
using game::AnimalSpace;

// Checks the drawn field and the landing rule against the table of spaces, by bounding and
// counting pixels on the headless screen. The fixture selects the font after the base class has
// set up, since the text extents measured here depend on the style in force. Whether names are
// shown is a global that drawing reads, so the tests that depend on it set it before they draw.
// The landing tests call the rule directly and draw nothing.
class PlayField : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        platform::settextstyle(platform::SMALL_FONT, platform::HORIZ_DIR, 4);
    }
};

Box outline(const AnimalSpace &s) {
    return {s.rect_left, s.rect_top, s.rect_right, s.rect_bottom};
}
// Box edges are inclusive, so going one pixel in from each side leaves out the outline itself.
Box interior(const AnimalSpace &s) {
    return {s.rect_left + 1, s.rect_top + 1, s.rect_right - 1, s.rect_bottom - 1};
}

// Where a line of text would reach if nothing clipped it: drawn at the
// screen's top-left corner and moved to its place.
Box unclipped_extent(const char *text, int x, int y) {
    // Clearing first makes ink_box see this text alone; it also wipes whatever the caller had
    // drawn.
    platform::clearviewport();
    platform::setcolor(15);
    platform::outtextxy(0, 0, text);
    const Box at_origin = ink_box();
    platform::clearviewport();
    return {at_origin.left + x, at_origin.top + y, at_origin.right + x, at_origin.bottom + y};
}

bool inside(Box inner, Box outer) {
    // Shared edges count as inside, so a strict check has to pass the interior and not the
    // outline.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

TEST_F(PlayField, EveryLabelLiesStrictlyInsideItsRectangle) {
    for (const AnimalSpace &space : animal_spaces) {
        const Box label = unclipped_extent(space.label, space.label_x, space.label_y);
        EXPECT_TRUE(inside(label, interior(space)))
            << space.label << " reaches " << label.left << "," << label.top << " - " << label.right
            << "," << label.bottom;
    }
}

TEST_F(PlayField, EveryMessageAndTheHintStayOnTheScreen) {
    const Box screen_box{0, 0, 639, 479};
    for (const AnimalSpace &space : animal_spaces)
        EXPECT_TRUE(
            inside(unclipped_extent(space.message, space.message_x, space.message_y), screen_box))
            << space.message;
    EXPECT_TRUE(inside(unclipped_extent("Press ESC to QUIT.", 350, 460), screen_box));
}

TEST_F(PlayField, WithNamesHiddenOnlyTheRectanglesAndTheHintAreDrawn) {
    game::hide_names = true;
    platform::setcolor(15);
    platform::rectangle(300, 200, 310, 210); // cleared by the field
    game::draw_play_field();

    int outline_pixels = 0;
    for (const AnimalSpace &space : animal_spaces) {
        const Box box = outline(space);
        // Two full rows, and two columns without their corners, so that no corner counts twice: a
        // 10 by 10 box gives 20 + 16 = 36. The sum can match the screen only while no two outlines
        // overlap.
        outline_pixels += 2 * (box.right - box.left + 1) + 2 * (box.bottom - box.top - 1);
        EXPECT_EQ(colours_in(interior(space)), std::vector<int>{0}) << space.label;
    }
    EXPECT_EQ(count_colour(15), outline_pixels);
    EXPECT_GT(count_colour(11, {350, 460, 639, 479}), 30) << "the hint";
    // Equal counts over the whole screen and over the hint's box mean that colour 11 appears
    // nowhere else.
    EXPECT_EQ(count_colour(11), count_colour(11, {350, 460, 639, 479}));
    EXPECT_EQ(platform::getcolor(), 15);
}

TEST_F(PlayField, WithNamesEveryRectangleCarriesItsLabel) {
    game::hide_names = false;
    game::draw_play_field();
    for (const AnimalSpace &space : animal_spaces)
        EXPECT_GT(count_colour(15, interior(space)), 20) << space.label;
    EXPECT_EQ(platform::getcolor(), 15);
}

TEST_F(PlayField, DrawingTheFieldTwiceGivesTheSameScreen) {
    game::draw_play_field();
    const auto first = shown().pixels;
    // Another colour, a frame and a message spoil the screen, so the second drawing matches only
    // if it clears them and sets its own colour.
    platform::setcolor(9);
    platform::rectangle(0, 0, 639, 479);
    platform::text_cursor = {10, 65};
    platform::print_at_cursor(platform::text_cursor, "NO. This is DEER's space.");
    game::draw_play_field();
    EXPECT_TRUE(shown().pixels == first);
}

struct WindowCase {
    int dx, dy;
    bool in;
};

TEST(LandingWindow, HoldsFourReachablePositionsOfEverySpace) {
    // Play moves in steps of 5, so the reachable offsets inside a window are 0 and 5 on each axis.
    // (3, 2) lies off that grid and still counts, so the window is a range and not a list of four
    // points; (6, 6) is already beyond it.
    const WindowCase cases[] = {
        {0,  0,  true },
        {5,  0,  true },
        {0,  5,  true },
        {5,  5,  true },
        {10, 0,  false},
        {0,  10, false},
        {-5, 0,  false},
        {0,  -5, false},
        {6,  6,  false},
        {3,  2,  true }
    };
    for (const AnimalSpace &space : animal_spaces)
        for (const WindowCase c : cases)
            EXPECT_EQ(game::in_landing_window(space,
                                              static_cast<std::int16_t>(space.rect_left + c.dx),
                                              static_cast<std::int16_t>(space.rect_top + c.dy)),
                      c.in)
                << space.label << " " << c.dx << "," << c.dy;
}

TEST(LandingWindow, NoWindowHoldsTheStartAndAnyTwoLieFarApart) {
    for (std::size_t i = 0; i < animal_spaces.size(); ++i) {
        EXPECT_FALSE(game::in_landing_window(animal_spaces[i], 240, 220));
        for (std::size_t j = i + 1; j < animal_spaces.size(); ++j) {
            // A miss pushes the silhouette 10 pixels right and down; 80 pixels on either axis keep
            // that push from ending in another space's window.
            const int dx = std::abs(animal_spaces[i].rect_left - animal_spaces[j].rect_left);
            const int dy = std::abs(animal_spaces[i].rect_top - animal_spaces[j].rect_top);
            EXPECT_TRUE(dx >= 80 || dy >= 80)
                << animal_spaces[i].label << " " << animal_spaces[j].label;
        }
    }
}

} // namespace
