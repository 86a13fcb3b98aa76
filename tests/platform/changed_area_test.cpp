// The screen's changed rectangle, which is all a present shows of the
// screen: after each raster operation it must be the smallest rectangle
// holding every pixel the operation changed, and a present must empty it.
#include "headless_session.h"
#include "pixel_box.h"
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

using namespace platform;
using namespace testing_support;

// A 40 x 40 block of colour 15, taken from the screen, which is then cleared.
std::vector<std::uint8_t> white_block() {
    const std::vector<std::uint8_t> white(40, 15);
    for (int y = 0; y < 40; ++y)
        putpixels(0, y, white.data(), 40);
    std::vector<std::uint8_t> block(imagesize(0, 0, 39, 39));
    getimage(0, 0, 39, 39, block.data());
    clearviewport();
    return block;
}

struct Case {
    const char *name;
    std::function<void()> prepare; // before the present that empties the rectangle
    std::function<void()> draw;
};

void PrintTo(const Case &c, std::ostream *out) {
    *out << c.name;
}

// The smallest rectangle holding every pixel that differs; empty if none.
ScreenArea differences(const ScreenPixels &before, const ScreenPixels &after) {
    const auto box = pixel_box::find(screen_width, screen_height, [&](int x, int y) {
        return before[y * screen_width + x] != after[y * screen_width + x];
    });
    return box ? ScreenArea{box->left, box->top, box->right + 1, box->bottom + 1} : ScreenArea{};
}

class ChangedArea : public HeadlessTest, public testing::WithParamInterface<Case> {};

TEST_P(ChangedArea, IsTheSmallestRectangleHoldingEveryChange) {
    if (GetParam().prepare)
        GetParam().prepare();
    Screen &s = screen();
    present(s);
    EXPECT_TRUE(s.changed.empty()) << "a present empties it";
    const auto before = std::make_unique<ScreenPixels>(s.pixels);
    GetParam().draw();
    const ScreenArea expected = differences(*before, s.pixels);
    if (expected.empty()) {
        EXPECT_TRUE(s.changed.empty());
        return;
    }
    EXPECT_EQ(s.changed.left, expected.left);
    EXPECT_EQ(s.changed.top, expected.top);
    EXPECT_EQ(s.changed.right, expected.right);
    EXPECT_EQ(s.changed.bottom, expected.bottom);
}

std::vector<std::uint8_t> block; // the block the XOR cases put
const std::vector<std::uint8_t> colours(20, 9);

// clang-format off
INSTANTIATE_TEST_SUITE_P(Operations, ChangedArea, testing::Values(
    Case{"PutPixel",             nullptr, [] { putpixel(5, 7, 9); }},
    Case{"PutPixelOffTheScreen", nullptr, [] { putpixel(-1, 7, 9); putpixel(5, 480, 9); }},
    Case{"PutPixelsClipped",     nullptr, [] { putpixels(630, 3, colours.data(), 20); }},
    Case{"PutPixelsBeforeLeft",  nullptr, [] { putpixels(-5, 479, colours.data(), 20); }},
    Case{"RectangleClipped",     nullptr, [] { setcolor(14); rectangle(600, 470, 700, 500); }},
    Case{"TwoApart",             nullptr, [] { putpixel(300, 20, 3); putpixel(10, 400, 3); }},
    Case{"BitmapText",           nullptr, [] { setcolor(15); outtextxy(100, 100, "AK"); }},
    Case{"StrokeText",           nullptr, [] {
        setcolor(12);
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        outtextxy(200, 300, "KORVALEMBITRUS");
    }},
    Case{"XorBlockCutByTheBottom", [] { block = white_block(); },
                                   [] { putimage(600, 460, block.data(), XOR_PUT); }},
    Case{"ClearViewport",        [] { putpixel(0, 0, 1); putpixel(639, 479, 1); },
                                 [] { clearviewport(); }},
    Case{"NewPalette",           nullptr, [] { setbkcolor(1); }}),
    [](const testing::TestParamInfo<Case> &info) { return info.param.name; });
// clang-format on

} // namespace
