/*
 * Turns the bytes of a PSF1 font into 256 glyphs ordered by code page 437 code. The header is
 * checked first, then the Unicode table behind the bitmaps becomes a map from character to glyph
 * number, and last each code looks up its character there and copies that glyph's rows. The result
 * is handed over only at the end, so a failure leaves the caller's glyphs as they were and sets
 * only the reason.
 */
#include "psf_font.h"

#include "cp437.h"

#include <algorithm>
#include <map>

namespace platform_data {

namespace {

constexpr std::uint8_t psf1_magic[2] = {0x36, 0x04};
constexpr std::uint8_t mode_512_glyphs = 0x01;
constexpr std::uint8_t mode_unicode_table = 0x02 | 0x04;
constexpr std::size_t header_size = 4;
constexpr std::uint16_t sequence_start = 0xFFFE;
constexpr std::uint16_t glyph_end = 0xFFFF;

// Unicode character -> the first glyph that shows it. Multi-character
// sequences (after 0xFFFE) are passed over: a code shows one character.
bool read_unicode_table(const std::vector<std::uint8_t> &psf, std::size_t offset, int glyph_count,
                        std::map<std::uint16_t, int> &glyph_of, std::string &why) {
    // The table holds one run of 16-bit values per glyph, in glyph order, each closed by
    // glyph_end.
    for (int glyph = 0; glyph < glyph_count; ++glyph) {
        bool in_sequence = false;
        for (;;) {
            if (offset + 2 > psf.size()) {
                why = "the Unicode table ends early";
                return false;
            }
            // Low byte first: 0x41 0x00 is 0x0041.
            const auto value = static_cast<std::uint16_t>(psf[offset] | psf[offset + 1] << 8);
            offset += 2;
            if (value == glyph_end)
                break;
            // The flag holds until the glyph ends, so single characters count only before the
            // first sequence. For a character listed twice, emplace keeps the earlier glyph.
            if (value == sequence_start)
                in_sequence = true;
            else if (!in_sequence)
                glyph_of.emplace(value, glyph);
        }
    }
    return true;
}

} // namespace

bool cp437_glyphs_from_psf1(const std::vector<std::uint8_t> &psf, Cp437Glyphs &out,
                            std::string &why) {
    if (psf.size() < header_size ||
        !std::equal(std::begin(psf1_magic), std::end(psf1_magic), psf.begin())) {
        why = "not a PSF1 console font";
        return false;
    }
    const std::uint8_t mode = psf[2];
    if (psf[3] != 8) {
        why = "its glyphs are " + std::to_string(psf[3]) + " rows high, not 8";
        return false;
    }
    if ((mode & mode_unicode_table) == 0) {
        why = "it has no Unicode table";
        return false;
    }
    const int glyph_count = (mode & mode_512_glyphs) ? 512 : 256;
    // 4 + 256 * 8 = 2052, or 4100 with 512 glyphs.
    const std::size_t table_offset = header_size + glyph_count * 8;
    if (psf.size() < table_offset) {
        why = "its glyphs end early";
        return false;
    }
    std::map<std::uint16_t, int> glyph_of;
    if (!read_unicode_table(psf, table_offset, glyph_count, glyph_of, why))
        return false;

    Cp437Glyphs result;
    // Code 0 is passed over: it stays blank and is not reported as missing.
    for (int code = 1; code < 256; ++code) {
        const auto found = glyph_of.find(cp437_unicode[code]);
        if (found == glyph_of.end()) {
            result.missing.push_back(code);
            continue;
        }
        const auto rows = psf.begin() + header_size + found->second * 8;
        std::copy(rows, rows + 8, result.glyphs[code].begin());
    }
    out = std::move(result);
    return true;
}

} // namespace platform_data
