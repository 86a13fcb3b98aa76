/*
 * Draws text by scaling each set glyph pixel into a size x size square; unset pixels leave the
 * screen as it was.
 */
#include "bitmap_font.h"

namespace platform {

void draw_bitmap_text(Screen &s, const std::array<Glyph8x8, 256> &glyphs, int size, int x, int y,
                      const char *text, int colour) {
    for_each_text_pixel(glyphs, text, [&](int column, int row) {
        // At size 2, column 9 starts 18 pixels right of x.
        const int left = x + column * size, top = y + row * size;
        for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
                plot(s, left + dx, top + dy, colour);
    });
}

} // namespace platform
