// Lines of text at the cursor, and the key prompt.
#include "backends/headless/headless_backend.h"
#include "child_process.h"
#include "headless_session.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/screen.h"
#include "platform/text_cursor.h"
#include "scratch_directory.h"
#include "shell/key_prompt.h"

#include <gtest/gtest.h>

#include <string>

// The empty format is a case of its own here: it still moves the cursor.
#pragma GCC diagnostic ignored "-Wformat-zero-length"
#include <vector>

namespace {

using namespace platform;
using namespace testing_support;
using platform::print_at_cursor;
using platform::text_cursor;

using TextCursorTest = HeadlessTest;

TEST_F(TextCursorTest, LinesStepByTextHeightPlusTwo) {
    struct Style {
        int font, size, step;
    };
    // The small font's height is asked of the library, while the default font's follows from its 8
    // pixel cells: size 2 gives 2 * 8 + 2 = 18, size 4 gives 4 * 8 + 2 = 34.
    const int small_step = [] {
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        return textheight("H") + 2;
    }();
    for (const Style style : {
             Style{DEFAULT_FONT, 2, 18        },
             Style{DEFAULT_FONT, 4, 34        },
             Style{SMALL_FONT,   4, small_step}
    }) {
        settextstyle(style.font, HORIZ_DIR, style.size);
        text_cursor = {30, 100};
        print_at_cursor(text_cursor, "ONE");
        print_at_cursor(text_cursor, "TWO %d", 2);
        EXPECT_EQ(text_cursor.x, 30);
        // Two lines were printed, so for size 2 the cursor ends at 100 + 2 * 18 = 136; x stays at
        // the left edge for the next line.
        EXPECT_EQ(text_cursor.y, 100 + 2 * style.step) << "font " << style.font;
    }
}

TEST_F(TextCursorTest, EmptyFormatDrawsNothingAndMovesALine) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(15);
    text_cursor = {0, 226};
    print_at_cursor(text_cursor, "");
    // One line of size 2 text: 226 + 16 + 2 = 244.
    EXPECT_EQ(text_cursor.y, 244);
    EXPECT_EQ(count_colour(0), platform::screen_width * platform::screen_height);
}

TEST_F(TextCursorTest, FormatsSignedAndUnsignedValues) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(15);
    text_cursor = {0, 0};
    // The largest 32-bit value would come out as -1 if it were formatted as signed. The check
    // compares the number of white pixels with that of the same text printed literally.
    print_at_cursor(text_cursor, "%d %lu", static_cast<std::int16_t>(-3), 4294967295ul);
    const int drawn = count_colour(15);

    clearviewport();
    text_cursor = {0, 0};
    print_at_cursor(text_cursor, "-3 4294967295");
    EXPECT_EQ(count_colour(15), drawn);
    // Two blank screens would also have equal counts, so some ink is required.
    EXPECT_TRUE(drawn > 0);
}

TEST_F(TextCursorTest, ALineLongerThanTheBufferIsCut) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
    setcolor(15);
    const std::string long_line(300, 'W');
    // Placed so that only characters 130 on reach the screen, from x 0.
    text_cursor = {-130 * 8, 0};
    print_at_cursor(text_cursor, "%s", long_line.c_str());
    const Box ink = ink_box();
    // Each character is 8 pixels wide and the line starts at -1040, so character 138, the last one
    // kept, covers x 64 to 71. Its ink must end within that cell.
    EXPECT_LT(ink.right, 9 * 8) << "characters 130 to 138: 139 reach the screen, no more";
    EXPECT_GE(ink.right, 8 * 8);
    EXPECT_EQ(text_cursor.y, 10);
}

TEST_F(TextCursorTest, PromptIsShownWhileWaitingAndErasedOverWhateverLayBelow) {
    // Fills the prompt's surroundings with colour 9, so that erasing in black can be told from
    // restoring what was there.
    for (int y = 455; y < platform::screen_height; ++y)
        for (int x = 225; x < platform::screen_width; ++x)
            putpixel(x, y, 9);
    const auto before = shown().pixels;
    std::vector<std::size_t> letter_pixels;
    // Runs when the prompt needs a key, which is the moment its letters are on the screen: it
    // notes the white pixels, then supplies the key that lets the prompt go on.
    headless::set_key_source([&] {
        for (std::size_t i = 0; i < shown().pixels.size(); ++i)
            if (shown().pixels[i] == 15)
                letter_pixels.push_back(i);
        headless::push_keys({'a'});
    });
    shell::key_prompt();

    // Without letters the loops below would check nothing and pass.
    ASSERT_GT(letter_pixels.size(), 50u);
    for (std::size_t i : letter_pixels) {
        // An index is y * 640 + x, so the remainder is the column and the quotient the row.
        EXPECT_GE(static_cast<int>(i % 640), 230);
        EXPECT_GE(static_cast<int>(i / 640), 460);
    }
    auto after = before;
    for (std::size_t i : letter_pixels)
        after[i] = 0;
    EXPECT_TRUE(shown().pixels == after) << "letters black, everything else as before";
    EXPECT_EQ(getcolor(), 0);
    EXPECT_EQ(text_cursor.x, 230);
    // Showing and erasing together move the cursor by one line, not two.
    EXPECT_EQ(text_cursor.y, 460 + textheight("H") + 2);
}

TEST_F(TextCursorTest, ATwoCodeKeyPassesWithItsZeroAndLeavesTheSecondQueued) {
    headless::push_keys({key_code::extended, key_code::up});
    shell::key_prompt();
    // The prompt takes one code only, so the second half of an arrow key is still there for the
    // next reader.
    EXPECT_EQ(getch(), key_code::up);
}

TEST(KeyPrompt, EscExitsOneAndAnyOtherKeyPasses) {
    ScratchDirectory directory;
    struct Case {
        int key, status;
    };
    for (const Case c : {
             Case{key_code::esc,      1},
             Case{'q',                0},
             Case{key_code::enter,    0},
             Case{key_code::extended, 0}
    }) {
        // Each key gets its own child because ESC ends the process. A key that passes lets the
        // body return, and the child then exits with 0.
        const ChildResult result = run_in_child([key = c.key] {
            start_headless_graphics();
            headless::push_keys({key});
            shell::key_prompt();
        });
        EXPECT_EQ(result.exit_status, c.status) << "key " << c.key;
    }
}

} // namespace
