// The 8 x 8 font, pixel by pixel.
#include "screen_probe.h"

#include "platform/bitmap_font.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

// Lop-sided glyphs, so that a mirrored, flipped or shifted drawing shows.
std::array<Glyph8x8, 256> test_glyphs() {
    std::array<Glyph8x8, 256> glyphs{};
    glyphs['A'] = {0x80, 0xC1, 0x22, 0x14, 0x08, 0xF0, 0x0F, 0x01};
    glyphs['B'] = {0xFF, 0x00, 0x81, 0x00, 0x3C, 0x00, 0x01, 0x80};
    glyphs[0xB0] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
    return glyphs;
}

// The colour the text's pixel at (px, py) must have: glyph bit 7 leftmost,
// each bit a size x size square, characters 8 * size apart.
int expected_colour(const std::array<Glyph8x8, 256> &glyphs, const std::string &text, int size,
                    int x, int y, int px, int py, int colour) {
    if (px < x || py < y || py >= y + 8 * size)
        return 0;
    const std::size_t index = static_cast<std::size_t>((px - x) / (8 * size));
    if (index >= text.size())
        return 0;
    const Glyph8x8 &glyph = glyphs[static_cast<unsigned char>(text[index])];
    const int column = (px - x) % (8 * size) / size, row = (py - y) / size;
    return (glyph[row] & (0x80 >> column)) ? colour : 0;
}

struct Placement {
    int size, x, y;
    std::string text;
};

TEST(BitmapText, EveryPixelOfTheScaledGlyphs) {
    const std::array<Glyph8x8, 256> glyphs = test_glyphs();
    const Placement cases[] = {
        {1, 10,  20,  "AB"   },
        {2, 10,  20,  "AB"   },
        {4, 10,  20,  "AB"   },
        {4, -6,  470, "AB"   }, // clipped at the left and bottom edges
        {2, 620, -3,  "BA"   }, // clipped at the top and right edges
        {2, 300, 200, "\260A"}, // code 0xB0, above 127
    };
    for (const Placement &c : cases) {
        SCOPED_TRACE("size " + std::to_string(c.size) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        auto s = testing_support::blank_screen();
        draw_bitmap_text(*s, glyphs, c.size, c.x, c.y, c.text.c_str(), 13);
        int wrong = 0;
        for (int py = 0; py < screen_height; ++py)
            for (int px = 0; px < screen_width; ++px)
                if (s->pixel(px, py) !=
                    expected_colour(glyphs, c.text, c.size, c.x, c.y, px, py, 13))
                    ++wrong;
        EXPECT_EQ(wrong, 0) << "pixels that differ";
    }
}

TEST(BitmapText, DrawsTheLowFourBitsOfTheColour) {
    auto s = testing_support::blank_screen();
    draw_bitmap_text(*s, test_glyphs(), 1, 0, 0, "A", 59);
    EXPECT_EQ(s->pixel(0, 0), 11);
}

} // namespace
