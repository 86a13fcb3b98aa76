// The 8 x 8 character set taken from a PSF1 console font, and the driver
// file the build makes from Debian's font.
#include "built_fonts.h"
#include "psf_font.h"

#include "platform/ega_colour.h"
#include "platform/little_endian.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace platform;
using platform_data::Cp437Glyphs;
using Bytes = std::vector<std::uint8_t>;

// A PSF1 font whose glyph g has every row equal to g, with the Unicode
// table that `characters` gives (one list per glyph; the others map nothing).
Bytes psf1(int glyph_count, const std::vector<std::vector<std::uint16_t>> &characters) {
    // The first two bytes are the PSF1 magic. In the mode byte, bit 0 means 512 glyphs instead of
    // 256 and bit 1 means that a Unicode table follows; the last byte is the glyph height.
    Bytes bytes = {0x36, 0x04, static_cast<std::uint8_t>(glyph_count == 512 ? 0x03 : 0x02), 8};
    for (int g = 0; g < glyph_count; ++g)
        bytes.insert(bytes.end(), 8, static_cast<std::uint8_t>(g));
    // Every glyph gets its 0xFFFF terminator, even with no characters listed, because the table
    // has no glyph numbers: a list belongs to a glyph only by its position.
    for (int g = 0; g < glyph_count; ++g) {
        if (g < static_cast<int>(characters.size()))
            for (const std::uint16_t value : characters[g])
                append_u16(bytes, value);
        bytes.insert(bytes.end(), {0xFF, 0xFF});
    }
    return bytes;
}

// Matches the pattern psf1 gives its glyphs, so an expected value names the glyph that should have
// been chosen.
Glyph8x8 rows_of(int value) {
    Glyph8x8 glyph;
    glyph.fill(static_cast<std::uint8_t>(value));
    return glyph;
}

TEST(ConsoleFont, PlacesGlyphsAtTheCodesOfTheirCharacters) {
    // Three glyphs mention 'A', and the result tells them apart: rows of 3 would mean the sequence
    // was taken for a plain character, and rows of 6 that a later glyph replaced the first.
    std::vector<std::vector<std::uint16_t>> characters(8);
    characters[3] = {0xFFFE, 'A', 0x0300}; // only in a sequence: "A" with an accent
    characters[5] = {0x0391, 'A'};         // Greek capital alpha and "A"
    characters[6] = {'A'};                 // a second glyph for "A": the first one counts
    characters[7] = {0x2591};              // light shade, code 0xB0
    Cp437Glyphs out;
    std::string why;
    ASSERT_TRUE(platform_data::cp437_glyphs_from_psf1(psf1(256, characters), out, why)) << why;
    EXPECT_EQ(out.glyphs['A'], rows_of(5));
    EXPECT_EQ(out.glyphs[0xB0], rows_of(7));
    EXPECT_EQ(out.glyphs['B'], rows_of(0)) << "a character the font lacks stays blank";
    EXPECT_EQ(out.glyphs[0], rows_of(0)) << "code 0 shows nothing";
    EXPECT_EQ(out.missing.size(), 253u) << "all but 'A' and 0xB0 of the codes 1..255";
    EXPECT_EQ(std::count(out.missing.begin(), out.missing.end(), 0), 0);
}

// With 512 glyphs the table starts at byte 4 + 512 * 8 = 4100, not at 2052 as with 256. Glyph 299
// lies in the upper half, and its rows hold 299 - 256 = 43, since psf1 keeps only the low byte.
TEST(ConsoleFont, ReadsTheUnicodeTableAfter512Glyphs) {
    std::vector<std::vector<std::uint16_t>> characters(300);
    characters[299] = {'Z'};
    Cp437Glyphs out;
    std::string why;
    ASSERT_TRUE(platform_data::cp437_glyphs_from_psf1(psf1(512, characters), out, why)) << why;
    EXPECT_EQ(out.glyphs['Z'], rows_of(299 & 0xFF));
}

TEST(ConsoleFont, RefusesFilesThatAreNotAnEightRowPsf1FontWithUnicodeTable) {
    const Bytes good = psf1(256, {{'A'}});
    struct Case {
        const char *what;
        Bytes bytes;
        const char *reason;
    };
    // Each variant changes one header byte of a valid font and leaves the rest alone. The 16-row
    // one is then also too short for its glyphs, which would need 4096 bytes, so its expected
    // reason requires the height to be checked before the length.
    Bytes bad_magic = good, sixteen_rows = good, no_table = good;
    bad_magic[1] = 0x05;
    sixteen_rows[3] = 16;
    no_table[2] = 0x00;
    // clang-format off
    const Case cases[] = {
        {"empty",          {},                                      "not a PSF1 console font"},
        {"bad magic",      bad_magic,                               "not a PSF1 console font"},
        {"16 rows",        sixteen_rows,                            "its glyphs are 16 rows high, not 8"},
        {"no table",       no_table,                                "it has no Unicode table"},
        {"short glyphs",   Bytes(good.begin(), good.begin() + 100), "its glyphs end early"},
        {"table cut",      Bytes(good.begin(), good.end() - 1),     "the Unicode table ends early"},
    };
    // clang-format on
    for (const Case &c : cases) {
        // Fresh for each case, so a reason left by the previous one cannot satisfy the comparison.
        Cp437Glyphs out;
        std::string why;
        EXPECT_FALSE(platform_data::cp437_glyphs_from_psf1(c.bytes, out, why)) << c.what;
        EXPECT_EQ(why, c.reason) << c.what;
    }
}

// A missing or invalid driver file ends the whole test program inside built_driver, instead of
// failing this test alone.
TEST(BuiltDriverFile, HoldsTheEgaColoursAndTheConsoleFontsAsciiGlyphs) {
    const DriverData driver = font_samples::built_driver();
    for (int value = 0; value < 64; ++value) {
        const Rgb expected = ega_to_rgb(value);
        EXPECT_TRUE(driver.ega_colours[value].r == expected.r &&
                    driver.ega_colours[value].g == expected.g &&
                    driver.ega_colours[value].b == expected.b)
            << "EGA colour " << value;
    }
    EXPECT_EQ(driver.glyphs['A'], (Glyph8x8{0x38, 0x6C, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0x00}));
    EXPECT_EQ(driver.glyphs['g'], (Glyph8x8{0x00, 0x00, 0x76, 0xCC, 0xCC, 0x7C, 0x0C, 0xF8}));
    EXPECT_EQ(driver.glyphs[' '], Glyph8x8{});
    // Starts at 33 because the space, code 32, is expected to be blank.
    for (int code = 33; code <= 126; ++code)
        EXPECT_NE(driver.glyphs[code], Glyph8x8{}) << "printable character " << code;
    EXPECT_NE(driver.glyphs[0xB0], Glyph8x8{}) << "the shades of the PC character set";
}

} // namespace
