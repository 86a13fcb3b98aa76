// Converting a Hershey font in the JHF text form to the small font.
#include "hershey_font.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>

namespace {

using namespace platform;

// Each pair of characters is an x and a y counted from 'R', except that the first pair holds the
// left and right edges and " R" lifts the pen. M and W are -5 and 5, hence an advance of 10; the
// point RF is (0, -12), which becomes (5, 0) once measured from the left edge and the cell top.
constexpr const char *exclamation_mark = "MWRFRT RRYQZR[SZRY";
constexpr const char *capital_a = "I[RFJ[ RRFZ[ RMTWT";

// The JHF text of 95 glyphs: those given by index, the others empty and 16
// units wide. Lines hold at most 20 characters: a longer glyph goes on over a
// second line, as JHF files allow.
std::string jhf(const std::map<int, std::string> &glyphs, const std::string &line_end = "\n",
                int count = 95) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const auto found = glyphs.find(i);
        // J and Z are -8 and 8: edges 16 units apart, with no points after them.
        const std::string data = found != glyphs.end() ? found->second : "JZ";
        char header[32];
        // The header is five characters of glyph number and three of pair count. The edge pair is
        // counted too, so an empty glyph has count 1.
        std::snprintf(header, sizeof header, "%5d%3zu", 700 + i, data.size() / 2);
        // Eight header characters and 12 of data fill the 20 of the first line. The break falls
        // between pairs, not inside one.
        text += header + data.substr(0, 12) + (data.size() > 12 ? line_end + data.substr(12) : "") +
                line_end;
    }
    return text;
}

struct Expected {
    int x, y;
    bool pen_down;
};

void expect_points(const StrokeGlyph &glyph, const std::vector<Expected> &expected) {
    // A failed ASSERT leaves only this helper, not the calling test, but it does keep the loop
    // from indexing past a shorter point list.
    ASSERT_EQ(glyph.points.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(glyph.points[i].x, expected[i].x) << "point " << i;
        EXPECT_EQ(glyph.points[i].y, expected[i].y) << "point " << i;
        EXPECT_EQ(glyph.points[i].pen_down, expected[i].pen_down) << "point " << i;
    }
}

TEST(HersheyFont, ConvertsGlyphsToUnitsFromTheLeftEdgeAndTheTopOfTheCell) {
    const std::map<int, std::string> bang_and_a = {
        {'!' - 32, exclamation_mark},
        {'A' - 32, capital_a       }
    };
    // The long glyphs are also broken with line_end, so CR LF is tried in the middle of a glyph as
    // well as at its end.
    for (const std::string line_end : {"\n", "\r\n"}) {
        SCOPED_TRACE(line_end == "\n" ? "LF" : "CR LF");
        StrokeFont font;
        std::string why;
        ASSERT_TRUE(platform_data::stroke_font_from_hershey(jhf(bang_and_a, line_end), font, why))
            << why;
        EXPECT_EQ(font.first_char, 32);
        ASSERT_EQ(font.glyphs.size(), 95u);
        EXPECT_EQ(font.cell_height, 21) << "from y -12 to y 9";
        EXPECT_EQ(font.glyphs[0].advance, 16);
        EXPECT_TRUE(font.glyphs[0].points.empty());

        const StrokeGlyph &bang = font.glyphs['!' - 32];
        EXPECT_EQ(bang.advance, 10);
        expect_points(bang, {
                                {5, 0,  false},
                                {5, 14, true },
                                {5, 19, false},
                                {4, 20, true },
                                {5, 21, true },
                                {6, 20, true },
                                {5, 19, true }
        });
        const StrokeGlyph &a = font.glyphs['A' - 32];
        EXPECT_EQ(a.advance, 18);
        expect_points(a, {
                             {9,  0,  false},
                             {1,  21, true },
                             {9,  0,  false},
                             {17, 21, true },
                             {4,  14, false},
                             {14, 14, true }
        });
    }
}

TEST(HersheyFont, RefusesTextThatIsNotSuchAFont) {
    struct Case {
        const char *what;
        std::string text;
        const char *reason;
    };
    const std::map<int, std::string> only_bang = {
        {1, exclamation_mark}
    };
    // Index 94 is the last glyph, so cutting the end of the text damages its strokes and leaves
    // every header whole.
    const std::map<int, std::string> last_bang = {
        {94, exclamation_mark}
    };
    // Both edges are at 0, yet the only point, SR, has x 1 and so lies beyond the right edge.
    const std::map<int, std::string> space_past_its_edge = {
        {0, "RRSR"}
    };
    std::string garbled_count = jhf(only_bang);
    // Characters 5 to 7 of the header are the pair count, so this spoils the count of glyph 0 and
    // leaves its number readable.
    garbled_count[6] = 'x';
    std::string cut = jhf(last_bang);
    // Drops the line end and three characters of data: the second line "R[SZRY" shrinks to "R[S"
    // while the header still promises 9 pairs.
    cut.resize(cut.size() - 4);
    // clang-format off
    const Case cases[] = {
        {"94 glyphs",     jhf(only_bang, "\n", 94),  "glyph 94 has no valid header"},
        {"garbled count", garbled_count,             "glyph 0 has no valid header"},
        {"cut short",     cut,                       "glyph 94 ends early"},
        {"no strokes",    jhf({}),                   "its glyphs have no strokes, or a cell taller than 255 units"},
        {"outside edges", jhf(space_past_its_edge),  "the glyph of character 32 reaches outside its edges or is wider than 127 units"},
    };
    // clang-format on
    for (const Case &c : cases) {
        StrokeFont font;
        std::string why;
        EXPECT_FALSE(platform_data::stroke_font_from_hershey(c.text, font, why)) << c.what;
        EXPECT_EQ(why, c.reason) << c.what;
    }
}

} // namespace
