// The small stroked font file, LITT.CHR. Layout (numbers little-endian):
//   offset 0   8 bytes  magic "AKSTROKE"
//   offset 8   2 bytes  format version, 1
//   offset 10  2 bytes  x scale   } pixels per font unit at character size s:
//   offset 12  2 bytes  y scale   } s * scale / denominator, each non-zero
//   offset 14  2 bytes  scale denominator
//   offset 16  1 byte   cell height in font units, non-zero: every glyph lies
//                       between the top of the cell (y 0) and this y
//   offset 17  1 byte   code of the first character
//   offset 18  1 byte   number of glyphs n, 1 or more, first + n <= 256
//   offset 19  n * 3    per glyph: advance width in font units (1 byte) and
//                       number of points (2 bytes)
//   then       2 bytes  per point, the glyphs' points one glyph after the other:
//                       x (bits 0..6) with bit 7 set where the pen is lifted
//                       before moving to the point, then y; each glyph's first
//                       point has bit 7 set, 0 <= x <= advance, y <= cell height
//   the file ends with the last point.
// At the largest character size, 10, a glyph's cell must fit on the screen:
// that bounds the work of drawing any font the reader accepts.
#include "stroke_font.h"

#include "little_endian.h"
#include "regular_file.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace platform {

namespace {

constexpr char stroke_magic[8] = {'A', 'K', 'S', 'T', 'R', 'O', 'K', 'E'};
constexpr std::uint16_t stroke_version = 1;
constexpr std::size_t header_size = 19;
constexpr std::size_t glyph_entry_size = 3;
constexpr std::size_t point_size = 2;
constexpr std::uint8_t pen_lifted = 0x80;
constexpr int largest_size = 10;
// 255 glyphs of 65535 points each.
constexpr std::size_t largest_stroke_font =
    header_size + 255 * (glyph_entry_size + std::size_t{65535} * point_size);

// Pixels for a distance in font units, rounded to the nearest pixel.
// Computed in 64 bits: a long line of text at a large size stays exact.
int scaled(std::int64_t units, int size, int scale, int denominator) {
    return static_cast<int>((units * size * scale + denominator / 2) / denominator);
}

// Characters outside the font's range have no glyph.
const StrokeGlyph *glyph_for(const StrokeFont &font, unsigned char code) {
    const std::size_t index = code - static_cast<std::size_t>(font.first_char);
    if (code < font.first_char || index >= font.glyphs.size())
        return nullptr;
    return &font.glyphs[index];
}

} // namespace

std::vector<std::uint8_t> encode_stroke_font(const StrokeFont &font) {
    std::vector<std::uint8_t> out(std::begin(stroke_magic), std::end(stroke_magic));
    append_u16(out, stroke_version);
    append_u16(out, font.x_scale);
    append_u16(out, font.y_scale);
    append_u16(out, font.scale_denominator);
    out.push_back(font.cell_height);
    out.push_back(font.first_char);
    out.push_back(static_cast<std::uint8_t>(font.glyphs.size()));
    for (const StrokeGlyph &glyph : font.glyphs) {
        out.push_back(glyph.advance);
        append_u16(out, static_cast<std::uint16_t>(glyph.points.size()));
    }
    for (const StrokeGlyph &glyph : font.glyphs)
        for (const StrokePoint &point : glyph.points) {
            out.push_back(static_cast<std::uint8_t>(point.x | (point.pen_down ? 0 : pen_lifted)));
            out.push_back(point.y);
        }
    return out;
}

// Every size and index is checked against the bytes before it is used.
bool decode_stroke_font(const std::vector<std::uint8_t> &bytes, StrokeFont &out) {
    if (bytes.size() < header_size ||
        !std::equal(std::begin(stroke_magic), std::end(stroke_magic), bytes.begin()))
        return false;
    const std::uint8_t *header = bytes.data();
    StrokeFont font;
    font.x_scale = read_u16(header + 10);
    font.y_scale = read_u16(header + 12);
    font.scale_denominator = read_u16(header + 14);
    font.cell_height = header[16];
    font.first_char = header[17];
    const std::size_t glyph_count = header[18];
    if (read_u16(header + 8) != stroke_version || font.x_scale == 0 || font.y_scale == 0 ||
        font.scale_denominator == 0 || font.cell_height == 0 || glyph_count == 0 ||
        font.first_char + glyph_count > 256 ||
        scaled(font.cell_height, largest_size, font.y_scale, font.scale_denominator) >=
            screen_height)
        return false;

    const std::size_t points_start = header_size + glyph_count * glyph_entry_size;
    if (bytes.size() < points_start)
        return false;
    std::size_t point_count = 0;
    for (std::size_t g = 0; g < glyph_count; ++g)
        point_count += read_u16(header + header_size + g * glyph_entry_size + 1);
    if (bytes.size() != points_start + point_count * point_size)
        return false;

    const std::uint8_t *point_bytes = header + points_start;
    font.glyphs.resize(glyph_count);
    for (std::size_t g = 0; g < glyph_count; ++g) {
        const std::uint8_t *entry = header + header_size + g * glyph_entry_size;
        StrokeGlyph &glyph = font.glyphs[g];
        glyph.advance = entry[0];
        if (scaled(glyph.advance, largest_size, font.x_scale, font.scale_denominator) >=
            screen_width)
            return false;
        glyph.points.resize(read_u16(entry + 1));
        for (StrokePoint &point : glyph.points) {
            point.x = point_bytes[0] & ~pen_lifted;
            point.y = point_bytes[1];
            point.pen_down = (point_bytes[0] & pen_lifted) == 0;
            point_bytes += point_size;
            if (point.x > glyph.advance || point.y > font.cell_height)
                return false;
        }
        if (!glyph.points.empty() && glyph.points.front().pen_down)
            return false;
    }
    out = std::move(font);
    return true;
}

bool read_stroke_font(const std::string &path, StrokeFont &out) {
    std::vector<std::uint8_t> bytes;
    return read_regular_file(path, largest_stroke_font, bytes).empty() &&
           decode_stroke_font(bytes, out);
}

// A character the font has no glyph for draws nothing and takes no room, as
// if it were not in the text.
void draw_stroke_text(Screen &s, const StrokeFont &font, int size, int x, int y, const char *text,
                      int colour) {
    std::int64_t pen = 0; // font units from x to the current glyph's left edge
    for (const char *c = text; *c != '\0'; ++c) {
        const StrokeGlyph *glyph = glyph_for(font, static_cast<unsigned char>(*c));
        if (glyph == nullptr)
            continue;
        int last_x = x, last_y = y;
        for (const StrokePoint &point : glyph->points) {
            const int px = x + scaled(pen + point.x, size, font.x_scale, font.scale_denominator);
            const int py = y + scaled(point.y, size, font.y_scale, font.scale_denominator);
            if (point.pen_down)
                draw_line(s, last_x, last_y, px, py, colour);
            last_x = px;
            last_y = py;
        }
        pen += glyph->advance;
    }
}

// The rows of the cell, top and bottom included.
int stroke_text_height(const StrokeFont &font, int size) {
    return scaled(font.cell_height, size, font.y_scale, font.scale_denominator) + 1;
}

} // namespace platform
