// The small font file: the bytes encode writes, and a reader that refuses
// every broken file without reading outside it.
#include "built_fonts.h"
#include "platform/graphics.h"
#include "scratch_file.h"
#include "screen_probe.h"
#include "special_files.h"

#include "platform/stroke_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

// Two glyphs from 'A': an "A" of five points in two strokes, and an empty one.
StrokeFont tiny_font() {
    StrokeFont font;
    font.x_scale = 3;
    font.y_scale = 5;
    font.scale_denominator = 10;
    font.cell_height = 20;
    font.first_char = 'A';
    font.glyphs = {
        {12, {{0, 20, false}, {6, 0, true}, {12, 20, true}, {3, 10, false}, {9, 10, true}}},
        {7,  {}                                                                           },
    };
    return font;
}

// clang-format off
const Bytes tiny_font_bytes = {
    'A', 'K', 'S', 'T', 'R', 'O', 'K', 'E',
    0x01, 0x00,                 // version
    0x03, 0x00,                 // x scale
    0x05, 0x00,                 // y scale
    0x0A, 0x00,                 // denominator
    0x14,                       // cell height 20
    0x41,                       // first character 'A'
    0x02,                       // two glyphs
    0x0C, 0x05, 0x00,           // 'A': advance 12, five points
    0x07, 0x00, 0x00,           // 'B': advance 7, no points
    0x80, 0x14,  0x06, 0x00,  0x0C, 0x14,  0x83, 0x0A,  0x09, 0x0A,
};
// clang-format on

bool same(const StrokeFont &a, const StrokeFont &b) {
    if (a.x_scale != b.x_scale || a.y_scale != b.y_scale ||
        a.scale_denominator != b.scale_denominator || a.cell_height != b.cell_height ||
        a.first_char != b.first_char || a.glyphs.size() != b.glyphs.size())
        return false;
    for (std::size_t g = 0; g < a.glyphs.size(); ++g) {
        const StrokeGlyph &ga = a.glyphs[g], &gb = b.glyphs[g];
        if (ga.advance != gb.advance || ga.points.size() != gb.points.size())
            return false;
        for (std::size_t p = 0; p < ga.points.size(); ++p)
            if (ga.points[p].x != gb.points[p].x || ga.points[p].y != gb.points[p].y ||
                ga.points[p].pen_down != gb.points[p].pen_down)
                return false;
    }
    return true;
}

TEST(StrokeFontFile, EncodesTheDocumentedLayout) {
    EXPECT_EQ(encode_stroke_font(tiny_font()), tiny_font_bytes);
}

TEST(StrokeFontFile, DecodesWhatWasEncoded) {
    StrokeFont decoded;
    ASSERT_TRUE(decode_stroke_font(tiny_font_bytes, decoded));
    EXPECT_TRUE(same(decoded, tiny_font()));
}

TEST(StrokeFontFile, RefusesEveryTruncationAndTrailingBytes) {
    for (std::size_t size = 0; size < tiny_font_bytes.size(); ++size) {
        const Bytes cut(tiny_font_bytes.begin(), tiny_font_bytes.begin() + size);
        StrokeFont out;
        EXPECT_FALSE(decode_stroke_font(cut, out)) << "cut to " << size << " bytes";
    }
    Bytes longer = tiny_font_bytes;
    longer.push_back(0);
    StrokeFont out;
    EXPECT_FALSE(decode_stroke_font(longer, out));
}

struct Damage {
    const char *what;
    std::size_t offset;
    std::uint8_t value;
};

TEST(StrokeFontFile, RefusesOutOfRangeFields) {
    // clang-format off
    const Damage cases[] = {
        {"magic",                            0, 'X' },
        {"version 2",                        8, 2   },
        {"x scale 0",                       10, 0   },
        {"y scale 0",                       12, 0   },
        {"denominator 0",                   14, 0   },
        {"cell height 0",                   16, 0   },
        {"glyphs beyond code 255",          17, 255 },
        {"no glyphs",                       18, 0   },
        {"more glyphs than the table",      18, 3   },
        {"more points than the file holds", 20, 6   },
        {"point count high byte",           21, 1   },
        {"first point with the pen down",   25, 0x00},
        {"x beyond the advance",            27, 13  },
        {"y below the cell",                28, 21  },
        {"cell too tall at size 10",        12, 250 },
        {"advance too wide at size 10",     10, 250 },
    };
    // clang-format on
    for (const Damage &c : cases) {
        Bytes bytes = tiny_font_bytes;
        bytes[c.offset] = c.value;
        StrokeFont out = tiny_font();
        EXPECT_FALSE(decode_stroke_font(bytes, out)) << c.what;
        EXPECT_TRUE(same(out, tiny_font())) << c.what << ": a refused file changes nothing";
    }
}

// Every byte of the real font set to each of a few telling values: the
// reader either refuses the file or gives a font whose points all lie in
// their glyph's box, and drawing it stays in bounds (the sanitizer build
// watches the reads and writes).
TEST(StrokeFontFile, AnySingleByteDamageIsRefusedOrGivesAFontInsideItsBoxes) {
    const std::vector<std::uint8_t> built = [] {
        std::ifstream file(font_samples::game_file(platform::small_font_file_name),
                           std::ios::binary);
        return Bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }();
    ASSERT_FALSE(built.empty());
    auto s = testing_support::blank_screen();
    int accepted = 0;
    for (std::size_t offset = 0; offset < built.size(); ++offset)
        for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
            Bytes bytes = built;
            bytes[offset] = value;
            StrokeFont font;
            if (!decode_stroke_font(bytes, font))
                continue;
            ++accepted;
            for (const StrokeGlyph &glyph : font.glyphs)
                for (const StrokePoint &point : glyph.points)
                    ASSERT_TRUE(point.x <= glyph.advance && point.y <= font.cell_height)
                        << "byte " << offset << " = " << int(value);
            draw_stroke_text(*s, font, 10, 600, 460, "AMW@g", 15);
        }
    EXPECT_GT(accepted, 0) << "damaged coordinates within range are still a font";
}

TEST(StrokeFontFile, ReadsAFileAndRefusesAMissingOne) {
    font_samples::ScratchFile file(platform::small_font_file_name);
    StrokeFont out;
    EXPECT_FALSE(read_stroke_font(file.path(), out));
    file.write(tiny_font_bytes);
    ASSERT_TRUE(read_stroke_font(file.path(), out));
    EXPECT_TRUE(same(out, tiny_font()));
}

// Each is refused at once and without throwing, as a missing file is.
TEST(StrokeFontFile, RefusesSpecialFilesAtOnce) {
    for (const testing_support::SpecialFileCase &c : testing_support::special_files) {
        SCOPED_TRACE(c.name);
        font_samples::ScratchFile file(platform::small_font_file_name);
        testing_support::make_special_file(file.path(), c.kind);
        StrokeFont out;
        EXPECT_FALSE(read_stroke_font(file.path(), out));
    }
}

} // namespace
