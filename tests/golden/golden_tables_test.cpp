// The game's documented tables, written out a second time. Every other test
// reads the spaces, the files and the palettes from the code's own tables, so
// a wrong entry there moves the game and the test's expectation together;
// these rows are copied from the documentation instead, one row per entry,
// and each is compared with the code's row.
#include "game/animal_spaces.h"
#include "game/play_field.h"
#include "game/score.h"
#include "headless_session.h"
#include "key_script.h"
#include "pictures/program_palette.h"
#include "pictures/silhouette_store.h"
#include "platform/ega_colour.h"
#include "platform/graphics.h"
#include "shell/screens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace testing_support;
using pictures::Animal;

// One expected space. In all 16 rows the landing window is the first six pixels right and down
// from the rectangle's top left corner, both ends included: caribou's rectangle starts at (500,
// 300) and its window runs 500 to 505 by 300 to 305. A row whose rectangle moves needs its window
// moved by hand.
struct SpaceRow {
    const char *animal;
    int rect_left, rect_top, rect_right, rect_bottom;
    const char *label;
    int label_x, label_y;
    int window_x_from, window_x_to, window_y_from, window_y_to;
    const char *message;
    int message_x, message_y;
    const char *picture_file;
    int picture_x, picture_y;
};

// The play field, in Animal order: rectangle, label and where it goes, the
// landing window, the wrong-space message and where it goes, the picture
// and where it goes.
// clang-format off
const SpaceRow spaces[] = {
    {"caribou",      500, 300, 545, 340, "CARIBOU",      502, 315, 500, 505, 300, 305, "NO. This is CARIBOU's space.",      430, 345, "caribou.bmp",  150, 100},
    {"polar bear",   140, 100, 200, 140, "POLARBEAR",    145, 115, 140, 145, 100, 105, "NO. This is POLAR BEAR's space.",    10, 150, "polarb.bmp",   150, 100},
    {"skunk",        240, 140, 280, 180, "SKUNK",        246, 155, 240, 245, 140, 145, "NO. This is SKUNK's space.",        210, 180, "skunk.bmp",    150, 100},
    {"hippopotamus", 530,  80, 610, 120, "HIPPOPOTAMUS", 536, 100, 530, 535,  80,  85, "NO. This is HIPPOPOTAMUS's space.", 420, 145, "hippo.bmp",    150, 100},
    {"moose",        520, 420, 560, 460, "MOOSE",        525, 430, 520, 525, 420, 425, "NO. This is MOOSE's space.",        420, 462, "moose.bmp",    150, 100},
    {"kangaroo",     400, 180, 450, 220, "KANGAROO",     402, 195, 400, 405, 180, 185, "NO. This is KANGAROO's space.",     360, 225, "kangru.bmp",   200, 100},
    {"rabbit",       120, 420, 160, 460, "RABBIT",       124, 430, 120, 125, 420, 425, "NO. This is RABBIT's space.",        80, 465, "rabbit.bmp",   150, 100},
    {"tiger",        380, 360, 420, 400, "TIGER",        384, 374, 380, 385, 360, 365, "NO. This is TIGER's space.",        350, 405, "tiger.bmp",    150, 100},
    {"penguin",      220, 300, 260, 340, "PENGUIN",      221, 314, 220, 225, 300, 305, "NO. This is PENGUIN's space.",      200, 345, "penguins.bmp", 150, 100},
    {"camel",        580, 220, 620, 260, "CAMEL",        585, 236, 580, 585, 220, 225, "NO. This is CAMEL's space.",        460, 265, "camel.bmp",    150, 100},
    {"seal",         230,  30, 270,  70, "SEAL",         237,  46, 230, 235,  30,  35, "NO. This is SEAL's space.",         210,  75, "seal.bmp",     150, 100},
    {"deer",          20,  20,  60,  60, "DEER",          25,  36,  20,  25,  20,  25, "NO. This is DEER's space.",           0,  65, "deer.bmp",     150, 100},
    {"beaver",       400,  60, 440, 100, "BEAVER",       403,  75, 400, 405,  60,  65, "NO. This is BEAVER's space.",       360, 105, "beaver.bmp",   150, 100},
    {"elephant",      60, 300, 120, 340, "ELEPHANT",      67, 317,  60,  65, 300, 305, "NO. This is ELEPHANT's space.",       0, 345, "elfant.bmp",   150, 100},
    {"giraffe",       40, 200,  80, 240, "GIRAFFE",       41, 217,  40,  45, 200, 205, "NO. This is GIRAFFE's space.",       10, 245, "giraffe.bmp",  150, 100},
    {"squirrel",     250, 410, 310, 450, "SQUIRREL",     258, 423, 250, 255, 410, 415, "NO. This is SQUIRREL's space.",     170, 455, "squirrel.bmp", 150, 100},
};
// clang-format on

struct SilhouetteRow {
    // The name ties a silhouette to its animal, since load order is not Animal order: the beaver
    // is third here but thirteenth among the spaces.
    const char *animal;
    // The places run in steps of 50, 13 files along y 0 and three along y 50. The squirrel breaks
    // the step: 599, not 600, is the value expected.
    const char *file;
    int x, y;
};

// The silhouettes, in load order.
// clang-format off
const SilhouetteRow silhouettes[] = {
    {"caribou",      "wcaribou.bmp",   0,  0},
    {"polar bear",   "wpolarb.bmp",   50,  0},
    {"beaver",       "wbeaver.bmp",  100,  0},
    {"deer",         "wdeer.bmp",    150,  0},
    {"camel",        "wcamel.bmp",   200,  0},
    {"hippopotamus", "whippo.bmp",   250,  0},
    {"kangaroo",     "wkangru.bmp",  300,  0},
    {"moose",        "wmoose.bmp",   350,  0},
    {"penguin",      "wpenguin.bmp", 400,  0},
    {"rabbit",       "wrabbit.bmp",  450,  0},
    {"seal",         "wseal.bmp",    500,  0},
    {"skunk",        "wskunk.bmp",   550,  0},
    {"squirrel",     "wsqurl.bmp",   599,  0},
    {"tiger",        "wtiger.bmp",     0, 50},
    {"elephant",     "welfant.bmp",   50, 50},
    {"giraffe",      "wgiraffe.bmp", 100, 50},
};
// clang-format on

// The EGA colour value of each palette entry.
// clang-format off
struct PaletteRow { const char *name; int values[16]; };
// The test picks these rows by index, so the default palette has to stay first and the program's
// second. Both hold the same 16 values; the program's has the pairs 1 and 4, 7 and 8, 9 and 12, 11
// and 14 swapped.
const PaletteRow palettes[] = {
    //                 0  1  2  3  4  5   6   7   8   9  10  11  12  13  14  15
    {"default EGA",   {0, 1, 2, 3, 4, 5, 20,  7, 56, 57, 58, 59, 60, 61, 62, 63}},
    {"program",       {0, 4, 2, 3, 1, 5, 20, 56,  7, 60, 58, 62, 57, 61, 59, 63}},
};
// clang-format on

Animal animal_named(const char *name) {
    // The position in spaces becomes the enum value, which holds only while that table stays in
    // Animal order: "kangaroo" is found at index 5 and gives Animal 5.
    for (int a = 0; a < pictures::animal_count; ++a)
        if (std::strcmp(spaces[a].animal, name) == 0)
            return static_cast<Animal>(a);
    // An unknown name fails the test here; the value returned after it only lets the caller go on
    // to its other checks.
    ADD_FAILURE() << "no animal " << name;
    return Animal::caribou;
}

TEST(GoldenTables, AnimalSpacesRowByRow) {
    // An ASSERT, because the loop indexes the game's table by the number of rows here and must not
    // run past its end.
    ASSERT_EQ(std::size(spaces), game::animal_spaces.size());
    for (std::size_t a = 0; a < std::size(spaces); ++a) {
        const SpaceRow &want = spaces[a];
        const game::AnimalSpace &got = game::animal_spaces[a];
        SCOPED_TRACE(want.animal);
        EXPECT_EQ(got.rect_left, want.rect_left);
        EXPECT_EQ(got.rect_top, want.rect_top);
        EXPECT_EQ(got.rect_right, want.rect_right);
        EXPECT_EQ(got.rect_bottom, want.rect_bottom);
        EXPECT_STREQ(got.label, want.label);
        EXPECT_EQ(got.label_x, want.label_x);
        EXPECT_EQ(got.label_y, want.label_y);
        EXPECT_STREQ(got.message, want.message);
        EXPECT_EQ(got.message_x, want.message_x);
        EXPECT_EQ(got.message_y, want.message_y);
        EXPECT_STREQ(got.picture_file, want.picture_file);
        EXPECT_EQ(got.picture_x, want.picture_x);
        EXPECT_EQ(got.picture_y, want.picture_y);
    }
}

// Both ends of each window are in it, one pixel beyond either end is not.
TEST(GoldenTables, LandingWindowsRowByRow) {
    for (std::size_t a = 0; a < std::size(spaces); ++a) {
        const SpaceRow &want = spaces[a];
        const game::AnimalSpace &space = game::animal_spaces[a];
        SCOPED_TRACE(want.animal);
        const int x0 = want.window_x_from, x1 = want.window_x_to;
        const int y0 = want.window_y_from, y1 = want.window_y_to;
        auto in = [&](int x, int y) {
            // The probes run from 19 (one below the deer's window) to 586 (one past the camel's),
            // so the narrowing to 16 bits loses nothing.
            return game::in_landing_window(space, static_cast<std::int16_t>(x),
                                           static_cast<std::int16_t>(y));
        };
        // All four corners have to be accepted; for caribou these are (500, 300), (505, 300),
        // (500, 305) and (505, 305).
        EXPECT_TRUE(in(x0, y0) && in(x1, y0) && in(x0, y1) && in(x1, y1));
        // Each probe steps out on one axis and stays inside on the other, so each of the four
        // limits is tested by itself: for caribou x 499 and 506 at y 300, then y 299 and 306 at x
        // 500.
        EXPECT_FALSE(in(x0 - 1, y0) || in(x1 + 1, y0) || in(x0, y0 - 1) || in(x0, y1 + 1));
    }
}

TEST(GoldenTables, SilhouetteFilesRowByRow) {
    ASSERT_EQ(std::size(silhouettes), pictures::silhouette_files.size());
    for (std::size_t i = 0; i < std::size(silhouettes); ++i) {
        const SilhouetteRow &want = silhouettes[i];
        const pictures::SilhouetteFile &got = pictures::silhouette_files[i];
        // Load order is counted from 1 in the failure text, while the index starts at 0.
        SCOPED_TRACE(std::string("load order ") + std::to_string(i + 1) + ", " + want.animal);
        // Both sides are enum values here; the name in the row is turned into one through the
        // order of the spaces table.
        EXPECT_EQ(got.animal, animal_named(want.animal));
        EXPECT_STREQ(got.file, want.file);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
    }
}

TEST(GoldenTables, PalettesEntryByEntry) {
    // The size is a field of its own beside the colours, so it is checked apart from the 16
    // entries below.
    EXPECT_EQ(pictures::program_palette.size, 16);
    for (int entry = 0; entry < 16; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        EXPECT_EQ(platform::ega_default_palette[entry], palettes[0].values[entry]);
        EXPECT_EQ(pictures::program_palette.colors[entry], palettes[1].values[entry]);
    }
}

// One line of text as a screen draws it.
struct TextRow {
    // The fields are what draw_row hands to the platform's text calls: font and size for the
    // style, the colour as an index for setcolor, and the place where the text starts.
    int font, size, colour, x, y;
    const char *text;
};

constexpr int DEFAULT = platform::DEFAULT_FONT, SMALL = platform::SMALL_FONT;

// clang-format off
const TextRow prompt_row = {SMALL, 4, 15, 230, 460, "PRESS A KEY or ESC to quit."};

// Order matters: each word is drawn in colour 14 and then again in colour 12, six pixels further
// right and down, so the later rows cover part of the earlier ones. Swapping them changes the
// expected pixels.
const std::vector<TextRow> title_rows = {
    {DEFAULT, 4, 14, 210, 140, "ANIMAL"},
    {DEFAULT, 4, 14,  80, 280, "KORVALEMBITRUS"},
    {DEFAULT, 4, 12, 216, 146, "ANIMAL"},
    {DEFAULT, 4, 12,  86, 286, "KORVALEMBITRUS"},
    prompt_row,
};

// Lines are 18 pixels apart and letters of this font at size 2 are taken as 16 high, so the reach
// of one line ends before the next begins and a difference is put down to a single row.
const std::vector<TextRow> first_page_rows = {
    {DEFAULT, 2, 15,   0, 100, "A number of rectangles will be displayed"},
    {DEFAULT, 2, 15,   0, 118, "on the screen. Each rectangle has an"},
    {DEFAULT, 2, 15,   0, 136, "animal's name printed within it. One"},
    {DEFAULT, 2, 15,   0, 154, "of the animal's silhouettes will appear"},
    {DEFAULT, 2, 15,   0, 172, "in the middle of the screen. Use the UP,"},
    {DEFAULT, 2, 15,   0, 190, "DOWN, LEFT, RIGHT arrow keys to move the"},
    {DEFAULT, 2, 15,   0, 208, "animal to its proper place."},
    {DEFAULT, 2, 15,   0, 226, ""},
    {DEFAULT, 2, 15,   0, 244, "If you enter the wrong rectangle a"},
    {DEFAULT, 2, 15,   0, 262, "message will tell you so. Exit that"},
    {DEFAULT, 2, 15,   0, 280, "rectangle by using the DOWN and RIGHT"},
    {DEFAULT, 2, 15,   0, 298, "arrow keys. If you don't you may be"},
    {DEFAULT, 2, 15,   0, 316, "debited with an extra MISS!"},
    {DEFAULT, 2, 15, 230, 360, "GOOD LUCK!"},
    prompt_row,
};

// The text is compared as drawn, letter for letter, so "it.Use" has to match the program's string
// without a space.
const std::vector<TextRow> second_page_rows = {
    {DEFAULT, 2, 15,   0, 100, "This time a number of rectangles will be"},
    {DEFAULT, 2, 15,   0, 118, "displayed on the screen as before, BUT"},
    {DEFAULT, 2, 15,   0, 136, "no names are printed within it.Use the"},
    {DEFAULT, 2, 15,   0, 154, "UP, DOWN, LEFT, RIGHT arrow to move the"},
    {DEFAULT, 2, 15,   0, 172, "animal to its proper place."},
    {DEFAULT, 2, 15, 230, 260, "GOOD LUCK!"},
    prompt_row,
};

// The score page with 16 correct and 1 missed: the formats have no singular.
const std::vector<TextRow> score_lines = {
    {DEFAULT, 2, 15, 100, 200, "YOU GOT 16 ANIMALS CORRECT."},
    {DEFAULT, 2, 15, 100, 218, "YOU MISSED 1 ANIMALS."},
};
// Colour 59 lies past the 16 palette entries. It is passed to setcolor as it stands, so the
// expected pixels get whatever colour the platform makes of it.
const TextRow closing_row = {SMALL, 4, 59, 230, 465, "Press a key to exit."};
const TextRow hint_row    = {SMALL, 4, 11, 350, 460, "Press ESC to QUIT."};
// clang-format on

std::vector<TextRow> operator+(std::vector<TextRow> rows, const std::vector<TextRow> &more) {
    // The left list is taken by value, so adding to score_lines leaves that shared table as it was
    // for the next use.
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

// Style and colour are state of the platform that outlives the call, so both are set for every row
// and the last row's remain in force afterwards.
void draw_row(const TextRow &row) {
    platform::settextstyle(row.font, platform::HORIZ_DIR, row.size);
    platform::setcolor(row.colour);
    platform::outtextxy(row.x, row.y, row.text);
}

// Where a row's letters may land: from its place to the screen's edges, as
// far as its longest letter reaches.
Box reach(const TextRow &row) {
    // The height grows with the size: the default font at size 2 reaches 16 pixels down, the small
    // font at size 4 reaches 48.
    const int height = row.font == DEFAULT ? 8 * row.size : 12 * row.size;
    // Rows near the bottom are cut at the last line: the prompt at y 460 would reach 508 and stops
    // at 479.
    return {row.x, row.y, 639, std::min(479, row.y + height)};
}

using Pixels = std::vector<std::uint8_t>;

// Returns a copy, so what a screen showed stays fixed while more is drawn.
Pixels pixels_now() {
    return {shown().pixels.begin(), shown().pixels.end()};
}

// The screen drawn from the rows alone, then what differs from it named by
// the row whose place holds the difference. The program's screen is put back
// afterwards, for the program to go on drawing on it.
void expect_drawn_as(const Pixels &screen, const std::vector<TextRow> &rows,
                     const std::vector<Box> &also = {}) {
    // A copy of the pixels only; the drawing below goes straight onto the program's own screen.
    const auto program_screen = platform::screen().pixels;
    // The expected screen starts blank, so anything the program left behind that no row or box
    // accounts for comes out as a difference.
    platform::clearviewport();
    for (const TextRow &row : rows)
        draw_row(row);
    // Boxes are drawn but never used to name a difference: a wrong rectangle is counted under any
    // row whose reach covers the pixel, or else as unexplained.
    for (const Box &box : also) {
        platform::setcolor(15);
        platform::rectangle(box.left, box.top, box.right, box.bottom);
    }
    const Pixels expected = pixels_now();
    // Both sides are copies by now, so the program's pixels can go back before the comparison. The
    // closing prompt depends on this, as it is drawn over the score page.
    platform::screen().pixels = program_screen;
    int unexplained = 0;
    std::vector<int> wrong(rows.size());
    for (int i = 0; i < platform::screen_width * platform::screen_height; ++i) {
        if (screen[i] == expected[i])
            continue;
        // Pixels are stored line by line: at a width of 640, index 64230 is x 230, y 100.
        const int x = i % platform::screen_width, y = i / platform::screen_width;
        bool named = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Box b = reach(rows[r]);
            // Reaches may overlap, and a pixel then counts against each row that covers it. On the
            // title, (300, 150) lies in both rows of "ANIMAL", 140 to 172 and 146 to 178, so one
            // wrong pixel there reports two rows.
            if (x >= b.left && x <= b.right && y >= b.top && y <= b.bottom) {
                ++wrong[r];
                named = true;
            }
        }
        // Adds one when no row took the pixel, so a difference is never dropped.
        unexplained += !named;
    }
    // One failure a row with its count, rather than one for each of what may be thousands of
    // pixels.
    for (std::size_t r = 0; r < rows.size(); ++r)
        EXPECT_EQ(wrong[r], 0) << "pixels differ about the row at (" << rows[r].x << ", "
                               << rows[r].y << ") \"" << rows[r].text << "\"";
    EXPECT_EQ(unexplained, 0) << "pixels differ away from every row";
}

// Adds nothing to HeadlessTest; it gives these tests a suite name of their own.
class GoldenScreens : public HeadlessTest {};

// Runs one screen up to its key wait and keeps what it shows there.
Pixels shown_at_wait(void (*screen)()) {
    Pixels at_wait;
    KeyScript script;
    // The script has to be in place before the screen runs. The check copies the pixels at the
    // wait, and the key after it lets the screen return, by which time it may have drawn more.
    script.check([&] { at_wait = pixels_now(); }).keys({'k'});
    screen();
    return at_wait;
}

TEST_F(GoldenScreens, TheTitle) {
    expect_drawn_as(shown_at_wait(shell::title_screen), title_rows);
}

TEST_F(GoldenScreens, TheFirstInstructionPage) {
    expect_drawn_as(shown_at_wait(shell::instructions_with_names), first_page_rows);
}

TEST_F(GoldenScreens, TheSecondInstructionPage) {
    expect_drawn_as(shown_at_wait(shell::instructions_without_names), second_page_rows);
}

TEST_F(GoldenScreens, TheScorePageAndTheClosingPrompt) {
    // 16 correct and 1 missed, the counts written out in score_lines.
    game::score = {16, 1};
    expect_drawn_as(shown_at_wait(shell::score_screen), score_lines + std::vector{prompt_row});
    // Has to follow the score page: the prompt comes up on the screen that page left, with its two
    // lines still there and the key prompt gone.
    expect_drawn_as(shown_at_wait(shell::closing_prompt), score_lines + std::vector{closing_row});
}

// The field's rectangles and labels from the rows above, in the game's style.
TEST_F(GoldenScreens, ThePlayFieldWithAndWithoutNames) {
    // Built once for both passes: the rectangles are expected in each, the labels only while names
    // are shown. A label drawn while they are hidden then has no row to explain it and fails the
    // test.
    std::vector<Box> rectangles;
    std::vector<TextRow> labels;
    for (const SpaceRow &s : spaces) {
        rectangles.push_back({s.rect_left, s.rect_top, s.rect_right, s.rect_bottom});
        labels.push_back({SMALL, 4, 15, s.label_x, s.label_y, s.label});
    }
    platform::settextstyle(SMALL, platform::HORIZ_DIR, 4);
    for (bool hide : {false, true}) {
        SCOPED_TRACE(hide ? "names hidden" : "names shown");
        game::hide_names = hide;
        // Comparing draws text of its own and so sets the style; it is set again here so that each
        // pass draws the field from the same one.
        platform::settextstyle(SMALL, platform::HORIZ_DIR, 4);
        game::draw_play_field();
        expect_drawn_as(pixels_now(), hide ? std::vector{hint_row} : std::vector{hint_row} + labels,
                        rectangles);
    }
}

} // namespace
