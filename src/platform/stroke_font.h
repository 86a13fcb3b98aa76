// The small stroked font, LITT.CHR: glyphs made of straight pen strokes,
// scaled by the character size and drawn as one-pixel lines.
#pragma once

#include "screen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One corner of a glyph's pen path, in font units: x from the glyph's left
// edge, y down from the top of the cell.
struct StrokePoint {
    std::uint8_t x = 0, y = 0;
    bool pen_down = false; // a line from the point before; false starts a new stroke
};

struct StrokeGlyph {
    std::uint8_t advance = 0; // font units from this glyph's left edge to the next one's
    std::vector<StrokePoint> points;
};

struct StrokeFont {
    // Pixels per font unit at character size s: s * x_scale / scale_denominator
    // across, s * y_scale / scale_denominator down.
    std::uint16_t x_scale = 0, y_scale = 0, scale_denominator = 1;
    std::uint8_t cell_height = 0; // font units from the top of the cell to its bottom
    std::uint8_t first_char = 0;  // the code of glyphs[0]
    std::vector<StrokeGlyph> glyphs;
};

// The file image of a valid font.
std::vector<std::uint8_t> encode_stroke_font(const StrokeFont &font);
// False when the bytes are not a valid font file; `out` is then unchanged.
bool decode_stroke_font(const std::vector<std::uint8_t> &bytes, StrokeFont &out);

// Reads the font file; false when it is missing or invalid.
bool read_stroke_font(const std::string &path, StrokeFont &out);

// Draws text with its top-left corner at (x, y); every pixel clipped.
void draw_stroke_text(Screen &s, const StrokeFont &font, int size, int x, int y, const char *text,
                      int colour);
// Height of a line of the font at that character size (what textheight reports).
int stroke_text_height(const StrokeFont &font, int size);

} // namespace platform
