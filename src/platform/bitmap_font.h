// The 8 x 8 bit-mapped font, each pixel drawn as a size x size square.
#pragma once

#include "driver_file.h"

namespace platform {

void draw_bitmap_text(Screen &s, const std::array<Glyph8x8, 256> &glyphs, int size, int x, int y,
                      const char *text, int colour);

} // namespace platform
