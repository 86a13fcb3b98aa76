// The 8 x 8 bit-mapped font, each pixel drawn as a size x size square.
#pragma once

#include "driver_file.h"

namespace platform {

// Calls `set(column, row)` for each pixel the glyphs of `text` set, side by
// side at 8 pixels a character: column from the text's left, row 0 to 7.
template <typename Set>
void for_each_text_pixel(const std::array<Glyph8x8, 256> &glyphs, const char *text, Set set) {
    for (int left = 0; *text != '\0'; ++text, left += 8) {
        const Glyph8x8 &glyph = glyphs[static_cast<unsigned char>(*text)];
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                if (glyph[row] & (0x80 >> column))
                    set(left + column, row);
    }
}

void draw_bitmap_text(Screen &s, const std::array<Glyph8x8, 256> &glyphs, int size, int x, int y,
                      const char *text, int colour);

} // namespace platform
