#include "bitmap_font.h"

namespace platform {

void draw_bitmap_text(Screen &s, const std::array<Glyph8x8, 256> &glyphs, int size, int x, int y,
                      const char *text, int colour) {
    for (const char *c = text; *c != '\0'; ++c, x += 8 * size) {
        const Glyph8x8 &glyph = glyphs[static_cast<unsigned char>(*c)];
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column) {
                if ((glyph[row] & (0x80 >> column)) == 0)
                    continue;
                const int left = x + column * size, top = y + row * size;
                for (int dy = 0; dy < size; ++dy)
                    for (int dx = 0; dx < size; ++dx)
                        plot(s, left + dx, top + dy, colour);
            }
    }
}

} // namespace platform
