// The graphics operations, pixel by pixel, on the headless backend.
#include "headless_session.h"
#include "platform/graphics.h"
#include "platform/screen_words.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platform;
using namespace testing_support;

using Graphics = HeadlessTest;

// A screen where every pixel differs from its neighbours, so any misplaced
// or missing XOR shows.
void fill_with_pattern() {
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            putpixel(x, y, (x * 7 + y * 3) & 15);
}

// Written out here on purpose: the check of the file names' one home.
TEST(GraphicsFiles, AreTheDriverAndTheSmallFont) {
    EXPECT_STREQ(driver_file_name, "EGAVGA.BGI");
    EXPECT_STREQ(small_font_file_name, "LITT.CHR");
}

TEST_F(Graphics, StartsBlankWithTheDefaultEgaPalette) {
    EXPECT_EQ(count_colour(0), screen_width * screen_height);
    // Written out here on purpose: the check of the palette's one home.
    const std::vector<int> expected = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
    EXPECT_EQ(std::vector<int>(shown().palette.begin(), shown().palette.end()), expected);
}

TEST_F(Graphics, SetAllPaletteSkipsNegativeEntriesAndStopsAtSize) {
    palettetype palette{
        4, {10, -1, 12, -5, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25}
    };
    setallpalette(&palette);
    EXPECT_EQ(shown().palette[0], 10);
    EXPECT_EQ(shown().palette[1], 1) << "a negative entry leaves the register alone";
    EXPECT_EQ(shown().palette[2], 12);
    EXPECT_EQ(shown().palette[3], 3);
    EXPECT_EQ(shown().palette[4], 4) << "entries from size on are not set";
}

TEST_F(Graphics, ColoursAboveFifteenDrawTheirLowFourBits) {
    setcolor(59);
    EXPECT_EQ(getcolor(), 59) << "the value is kept as given";
    rectangle(10, 10, 20, 20);
    EXPECT_EQ(shown().pixel(10, 10), 11);
    EXPECT_EQ(count_colour(11), 40);
}

TEST_F(Graphics, RectangleIsAOnePixelOutlineThroughBothCorners) {
    setcolor(15);
    rectangle(500, 300, 545, 340);
    EXPECT_EQ(count_colour(15), 2 * 46 + 2 * 39);
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {500, 300},
             {545, 300},
             {500, 340},
             {545, 340}
    })
        EXPECT_EQ(shown().pixel(x, y), 15) << x << "," << y;
    EXPECT_EQ(count_colour(15, {501, 301, 544, 339}), 0);
}

TEST_F(Graphics, DrawingIsClippedToTheScreen) {
    setcolor(15);
    rectangle(-10, -10, 700, 500);
    putpixel(-1, 5, 15);
    putpixel(640, 5, 15);
    putpixel(5, 480, 15);
    EXPECT_EQ(count_colour(15), 0);
    rectangle(630, 470, 700, 500);
    EXPECT_EQ(count_colour(15), 10 + 10 - 1);
}

// A run of pixels in one call draws what a putpixel for each draws: inside
// the screen, clipped at either edge or both, off the screen, empty.
TEST_F(Graphics, APixelRunDrawsWhatAPutpixelForEachDraws) {
    struct Run {
        int x, y, count;
    };
    std::vector<std::uint8_t> colours(800);
    for (std::size_t i = 0; i < colours.size(); ++i)
        colours[i] = static_cast<std::uint8_t>(i * 37 + 11); // every bit, high ones too
    for (const Run run : {
             Run{10,  20,  37 },
             Run{0,   0,   640},
             Run{-9,  479, 30 },
             Run{620, 5,   33 },
             Run{-80, 300, 800},
             Run{5,   -1,  10 },
             Run{5,   480, 10 },
             Run{640, 5,   3  },
             Run{-20, 5,   20 },
             Run{100, 5,   0  },
    }) {
        fill_with_pattern();
        for (int i = 0; i < run.count; ++i)
            putpixel(run.x + i, run.y, colours[i]);
        const std::vector<std::uint8_t> by_pixel(shown().pixels.begin(), shown().pixels.end());
        fill_with_pattern();
        putpixels(run.x, run.y, colours.data(), run.count);
        EXPECT_TRUE(std::equal(by_pixel.begin(), by_pixel.end(), shown().pixels.begin()))
            << run.x << "," << run.y << " count " << run.count;
    }
}

TEST_F(Graphics, ClearViewportFillsWithEntryZero) {
    fill_with_pattern();
    clearviewport();
    EXPECT_EQ(count_colour(0), screen_width * screen_height);
}

TEST_F(Graphics, SetBkColorZeroMakesEntryZeroBlack) {
    palettetype palette{1, {5}};
    setallpalette(&palette);
    setbkcolor(0);
    EXPECT_EQ(shown().palette[0], 0);
}

TEST_F(Graphics, TextHeightOfTheBitmapFontIsEightTimesTheSize) {
    for (int size : {1, 2, 4}) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        EXPECT_EQ(textheight("H"), 8 * size);
        EXPECT_EQ(textheight("anything"), 8 * size);
    }
}

TEST_F(Graphics, BitmapTextIsPlacedByItsTopLeftCorner) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(15);
    outtextxy(100, 200, "HH");
    const Box ink = ink_box();
    EXPECT_GE(ink.left, 100);
    EXPECT_GE(ink.top, 200);
    EXPECT_LE(ink.right, 100 + 2 * 16 - 1);
    EXPECT_LE(ink.bottom, 200 + 16 - 1);
    EXPECT_EQ(colours_in(ink), (std::vector<int>{0, 15}));
}

// What the live region and read aloud are made from: the words a person can
// read now, each text drawn in either font with the box of its ink, in
// reading order; gone when the screen is cleared or when a text in the
// background colour is drawn across it; a shadow drawn over itself once.
std::vector<std::string> words_now() {
    std::vector<std::string> texts;
    for (const ScreenWord &word : words_on_screen())
        texts.push_back(word.text);
    return texts;
}
TEST_F(Graphics, TheWordsOnTheScreenAreWhatAPersonCanReadNow) {
    setcolor(15);
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    outtextxy(230, 460, "PRESS A KEY");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
    outtextxy(210, 140, "ANIMAL");
    setcolor(12);
    outtextxy(216, 146, "ANIMAL"); // its shadow
    outtextxy(80, 140, "ON THE LEFT");
    outtextxy(0, 300, "   ");
    EXPECT_EQ(words_now(), (std::vector<std::string>{"ON THE LEFT", "ANIMAL", "PRESS A KEY"}));
    const ScreenWord animal = words_on_screen()[1];
    EXPECT_EQ((std::vector<int>{animal.area.left, animal.area.top, animal.colour}),
              (std::vector<int>{210, 140, 15}))
        << "the first drawing's ink and colour";
    EXPECT_GE(animal.area.right, 210 + 6 * 28);

    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(0); // as the key prompt takes itself off the screen
    outtextxy(230, 460, "PRESS A KEY");
    EXPECT_EQ(words_now(), (std::vector<std::string>{"ON THE LEFT", "ANIMAL"}));
    setcolor(16); // the background's entry too
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
    outtextxy(80, 140, "ON THE LEFT");
    EXPECT_EQ(words_now(), (std::vector<std::string>{})) << "both texts lay under it";

    setcolor(15);
    outtextxy(0, 0, "A");
    const int screens = screens_cleared();
    clearviewport();
    EXPECT_EQ(words_now(), (std::vector<std::string>{}));
    EXPECT_EQ(screens_cleared(), screens + 1);
}

TEST_F(Graphics, ImageSizeIsSixteenBitAndSaturates) {
    const unsigned silhouette = imagesize(0, 0, 40, 40);
    EXPECT_GT(silhouette, 41u * 41u / 2);
    EXPECT_LT(silhouette, 0xFFFFu);
    EXPECT_EQ(imagesize(40, 40, 0, 0), silhouette) << "corners in either order";
    EXPECT_EQ(imagesize(0, 0, 639, 479), 0xFFFFu);
}

struct XorCase {
    const char *name;
    int x, y;
    bool drawn;     // anything of the block reaches the screen
    int rows_shown; // rows of the 41-row block that are drawn
    // Test names already say which case; print no bytes.
    friend void PrintTo(const XorCase &c, std::ostream *os) { *os << c.name; }
};

class XorPut : public Graphics, public ::testing::WithParamInterface<XorCase> {};

TEST_P(XorPut, DrawsByTheClippingRuleAndTwiceRestoresTheScreen) {
    const XorCase &c = GetParam();
    // A block with no zero pixel, so every drawn pixel changes.
    for (int y = 0; y <= 40; ++y)
        for (int x = 0; x <= 40; ++x)
            putpixel(x, y, 1 + (x + y) % 15);
    std::vector<unsigned char> block(imagesize(0, 0, 40, 40));
    getimage(0, 0, 40, 40, block.data());
    fill_with_pattern();
    const auto before = shown().pixels;

    putimage(c.x, c.y, block.data(), XOR_PUT);
    int changed = 0;
    for (std::size_t i = 0; i < before.size(); ++i)
        changed += shown().pixels[i] != before[i];
    EXPECT_EQ(changed, c.drawn ? 41 * c.rows_shown : 0);

    putimage(c.x, c.y, block.data(), XOR_PUT);
    EXPECT_TRUE(shown().pixels == before);
}

INSTANTIATE_TEST_SUITE_P(Positions, XorPut,
                         ::testing::Values(XorCase{"TopLeft", 0, 0, true, 41},
                                           XorCase{"Middle", 240, 220, true, 41},
                                           XorCase{"LastColumnReached", 599, 0, true, 41},
                                           XorCase{"OneColumnTooFarRight", 600, 0, false, 0},
                                           XorCase{"LeftOfTheScreen", -5, 100, false, 0},
                                           XorCase{"AboveTheScreen", 100, -5, false, 0},
                                           XorCase{"FarOffScreen", -400, -400, false, 0},
                                           XorCase{"BottomRowsCut", 100, 450, true, 30},
                                           XorCase{"OnlyTheTopRowShown", 100, 479, true, 1},
                                           XorCase{"BelowTheScreen", 100, 480, true, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Graphics, GetImageCapturesTheRectangleWithBothCorners) {
    putpixel(10, 10, 3);
    putpixel(50, 50, 4);
    std::vector<unsigned char> block(imagesize(10, 10, 50, 50));
    getimage(10, 10, 50, 50, block.data());
    clearviewport();
    putimage(100, 100, block.data(), XOR_PUT);
    EXPECT_EQ(shown().pixel(100, 100), 3);
    EXPECT_EQ(shown().pixel(140, 140), 4);
    EXPECT_EQ(count_colour(0), screen_width * screen_height - 2);
}

TEST_F(Graphics, SmallFontIsLoadedAndMeasured) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    const int height = textheight("H");
    EXPECT_GT(height, 4);
    EXPECT_LT(height, 16) << "lines at y 465 must stay on the screen";
    setcolor(15);
    outtextxy(230, 465, "Press a key to exit.");
    EXPECT_GT(count_colour(15), 0);
    EXPECT_LE(ink_box().bottom, 479);
    EXPECT_GE(ink_box().top, 465);
}

// Without a valid small font the request falls back to the 8 x 8 font at
// size 1; the next request tries the file again.
TEST_F(Graphics, SmallFontFallsBackWithoutItsFileAndTriesAgainLater) {
    for (bool broken : {false, true}) {
        stop_headless_graphics();
        std::filesystem::remove(directory.path() / small_font_file_name);
        if (broken)
            directory.write_file(small_font_file_name,
                                 {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'});
        start_headless_graphics();
        setcolor(15);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        outtextxy(10, 10, "PENGUIN");
        const auto bitmap_text = shown().pixels;
        clearviewport();

        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        EXPECT_EQ(textheight("H"), 8);
        outtextxy(10, 10, "PENGUIN");
        EXPECT_TRUE(shown().pixels == bitmap_text) << (broken ? "broken file" : "no file");

        directory.copy_game_file(small_font_file_name);
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        EXPECT_GT(textheight("H"), 8) << "the file is read again and kept";
        std::filesystem::remove(directory.path() / small_font_file_name);
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        EXPECT_GT(textheight("H"), 8) << "once loaded, the font stays";
    }
}

} // namespace
