/*
 * Finds the rectangle in which two screens differ, and turns rows of palette indices into 32-bit
 * pixels, each repeated across and down by a whole scale of 1 to 4. prepare_pair_table must run
 * first for the wanted scale and colours, because widen_rows takes both from the table. widen_rows
 * picks the routine for that scale; on x86-64 this goes sixteen indices at a time when the
 * processor has SSSE3, and otherwise by pairs of indices through the table.
 */
#include "scaled_rows.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

std::uint64_t word_at(const std::uint8_t *bytes) {
    std::uint64_t word;
    // Copying is the defined way to load a word from bytes of any alignment; a cast pointer would
    // break the aliasing rules.
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

constexpr int word_bytes = 8;
// Steps of eight from either end then land exactly on the row's edges, so no load reaches outside
// the row.
static_assert(screen_width % word_bytes == 0);

// The first and one past the last byte where two different rows differ,
// found eight bytes at a time. Byte order: the lowest byte of a word loaded
// on a little-endian machine is the first in memory.
static_assert(std::endian::native == std::endian::little);

int first_difference(const std::uint8_t *a, const std::uint8_t *b) {
    int at = 0;
    // There is no end test: equal rows would run past the end, so copy_changes compares the whole
    // rows first.
    while (word_at(a + at) == word_at(b + at))
        at += word_bytes;
    // An XOR of 0x050000 has 16 trailing zero bits, and 16 / 8 = 2: the third byte of the word is
    // the first to differ.
    return at + std::countr_zero(word_at(a + at) ^ word_at(b + at)) / 8;
}

int end_of_difference(const std::uint8_t *a, const std::uint8_t *b) {
    int at = screen_width - word_bytes;
    while (word_at(a + at) == word_at(b + at))
        at -= word_bytes;
    // With at = 632 and an XOR of 0x050000 there are 45 leading zero bits, 45 / 8 = 5, and 632 + 8
    // - 5 = 635, one past the differing byte 634.
    return at + word_bytes - std::countl_zero(word_at(a + at) ^ word_at(b + at)) / 8;
}

// Writes count * scale pixels into each of `scale` rows. `pitch` counts pixels, not bytes, since
// it is added to a 32-bit pointer.
template <int scale>
void widen_rows_by(const PairTable &table, const std::uint8_t *indices, int count,
                   std::uint32_t *out, std::ptrdiff_t pitch) {
    constexpr std::size_t pair_bytes = 2 * scale * sizeof(std::uint32_t);
    int x = 0;
    for (; x + 2 <= count; x += 2, out += 2 * scale) {
        // Indices 3 and 10 select entry 0x3A, which already holds both colours repeated `scale`
        // times, so one copy a row writes both.
        const std::uint32_t *pair =
            table.pairs[(indices[x] & 15) << 4 | (indices[x + 1] & 15)].data();
        for (int row = 0; row < scale; ++row)
            std::memcpy(out + row * pitch, pair, pair_bytes);
    }
    // An odd count leaves one index without a partner.
    if (x < count)
        for (int row = 0; row < scale; ++row)
            std::fill_n(out + row * pitch, scale, table.colours[indices[x] & 15]);
}

#if defined(__x86_64__)
// Sixteen indices at a time with SSSE3's byte shuffle: each of the four bytes
// of the sixteen window pixels is looked up in a 16-byte table of its own,
// and the four results are interleaved into pixels. Pixels are stored
// `scale` times each, into `scale` rows; what is left of the row goes through
// the pair table.
template <int scale>
__attribute__((target("ssse3"))) void
widen_rows_by_shuffle(const PairTable &table, const std::uint8_t *indices, int count,
                      std::uint32_t *out, std::ptrdiff_t pitch) {
    // Splits the colours by byte, lowest first: 0x00AABBCC puts CC in plane 0, BB in plane 1, AA
    // in plane 2 and 00 in plane 3. The alignment is required by _mm_load_si128.
    alignas(16) std::uint8_t planes[4][16];
    for (int i = 0; i < 16; ++i)
        for (int byte = 0; byte < 4; ++byte)
            planes[byte][i] = static_cast<std::uint8_t>(table.colours[i] >> (8 * byte));
    const __m128i plane0 = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[0]));
    const __m128i plane1 = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[1]));
    const __m128i plane2 = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[2]));
    const __m128i plane3 = _mm_load_si128(reinterpret_cast<const __m128i *>(planes[3]));
    const __m128i low_nibbles = _mm_set1_epi8(15);
    int x = 0;
    for (; x + 16 <= count; x += 16) {
        // The mask also clears each byte's top bit, for which the shuffle would give zero instead
        // of a table entry.
        const __m128i index = _mm_and_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(indices + x)), low_nibbles);
        const __m128i byte0 = _mm_shuffle_epi8(plane0, index);
        const __m128i byte1 = _mm_shuffle_epi8(plane1, index);
        const __m128i byte2 = _mm_shuffle_epi8(plane2, index);
        const __m128i byte3 = _mm_shuffle_epi8(plane3, index);
        // Interleaving bytes 0 with 1 and 2 with 3, then those halves as 16-bit units, rebuilds
        // each pixel in memory order and keeps the pixels in index order.
        const __m128i low01 = _mm_unpacklo_epi8(byte0, byte1);
        const __m128i high01 = _mm_unpackhi_epi8(byte0, byte1);
        const __m128i low23 = _mm_unpacklo_epi8(byte2, byte3);
        const __m128i high23 = _mm_unpackhi_epi8(byte2, byte3);
        const __m128i pixels[4] = {
            _mm_unpacklo_epi16(low01, low23), _mm_unpackhi_epi16(low01, low23),
            _mm_unpacklo_epi16(high01, high23), _mm_unpackhi_epi16(high01, high23)};
        // Four pixels p0..p3 make `scale` vectors: each pixel `scale` times.
        __m128i wide[4 * scale];
        for (int quarter = 0; quarter < 4; ++quarter) {
            const __m128i p = pixels[quarter];
            __m128i *w = wide + quarter * scale;
            if constexpr (scale == 1) {
                w[0] = p;
            } else if constexpr (scale == 2) {
                w[0] = _mm_unpacklo_epi32(p, p);
                w[1] = _mm_unpackhi_epi32(p, p);
            } else if constexpr (scale == 3) {
                // _MM_SHUFFLE names the highest lane first, so the three vectors read p0 p0 p0 p1,
                // p1 p1 p2 p2 and p2 p3 p3 p3 in memory.
                w[0] = _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 0, 0, 0));
                w[1] = _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 1, 1));
                w[2] = _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 2));
            } else {
                w[0] = _mm_shuffle_epi32(p, _MM_SHUFFLE(0, 0, 0, 0));
                w[1] = _mm_shuffle_epi32(p, _MM_SHUFFLE(1, 1, 1, 1));
                w[2] = _mm_shuffle_epi32(p, _MM_SHUFFLE(2, 2, 2, 2));
                w[3] = _mm_shuffle_epi32(p, _MM_SHUFFLE(3, 3, 3, 3));
            }
        }
        // Each row takes 4 * scale vectors of four pixels, the 16 * scale pixels by which `out`
        // then advances. Stores are unaligned because `out` may start at any pixel.
        for (int row = 0; row < scale; ++row)
            for (int i = 0; i < 4 * scale; ++i)
                _mm_storeu_si128(reinterpret_cast<__m128i *>(out + row * pitch) + i, wide[i]);
        out += 16 * scale;
    }
    // At most 15 indices are left; both `indices` and `out` already stand at the first of them.
    widen_rows_by<scale>(table, indices + x, count - x, out, pitch);
}

const bool has_ssse3 = __builtin_cpu_supports("ssse3");

// SSSE3 is not part of basic x86-64, so the choice is made at run time and the target attribute is
// confined to the shuffle routine.
template <int scale>
void widen_rows_fastest(const PairTable &table, const std::uint8_t *indices, int count,
                        std::uint32_t *out, std::ptrdiff_t pitch) {
    if (has_ssse3)
        widen_rows_by_shuffle<scale>(table, indices, count, out, pitch);
    else
        widen_rows_by<scale>(table, indices, count, out, pitch);
}
#else
template <int scale>
void widen_rows_fastest(const PairTable &table, const std::uint8_t *indices, int count,
                        std::uint32_t *out, std::ptrdiff_t pitch) {
    widen_rows_by<scale>(table, indices, count, out, pitch);
}
#endif

// Indexed by the scale itself, hence the null entry 0. The assertion below keeps the table in step
// with largest_table_scale.
constexpr void (*widen_rows_at[])(const PairTable &, const std::uint8_t *, int, std::uint32_t *,
                                  std::ptrdiff_t) = {nullptr, widen_rows_fastest<1>,
                                                     widen_rows_fastest<2>, widen_rows_fastest<3>,
                                                     widen_rows_fastest<4>};
static_assert(std::size(widen_rows_at) == largest_table_scale + 1);

} // namespace

ScreenArea copy_changes(const ScreenPixels &now, ScreenPixels &was) {
    // Starts inside out, so that the first differing row sets every edge and equal screens return
    // an empty area. Differences at columns 5 to 7 of row 10 and column 100 of row 20 give {5, 10,
    // 101, 21}.
    ScreenArea area{screen_width, screen_height, 0, 0};
    for (int y = 0; y < screen_height; ++y) {
        const std::uint8_t *row_now = &now[y * screen_width];
        std::uint8_t *row_was = &was[y * screen_width];
        if (std::memcmp(row_now, row_was, screen_width) == 0)
            continue;
        area.left = std::min(area.left, first_difference(row_now, row_was));
        area.right = std::max(area.right, end_of_difference(row_now, row_was));
        area.top = std::min(area.top, y);
        area.bottom = y + 1;
        // Bringing `was` up to date here makes the next call report only what changed since this
        // one.
        std::memcpy(row_was, row_now, screen_width);
    }
    return area;
}

void prepare_pair_table(PairTable &table, const std::array<std::uint32_t, 16> &colours, int scale) {
    // Refilling 256 entries is skipped while neither scale nor colours have changed.
    if (table.scale == scale && table.colours == colours)
        return;
    table.scale = scale;
    table.colours = colours;
    for (int pair = 0; pair < 256; ++pair) {
        std::uint32_t *out = table.pairs[pair].data();
        // At scale 2, entry 0x3A becomes colour 3 twice, then colour 10 twice: left pixel first.
        out = std::fill_n(out, scale, colours[pair >> 4]);
        std::fill_n(out, scale, colours[pair & 15]);
    }
}

void widen_rows(const PairTable &table, const std::uint8_t *indices, int count, std::uint32_t *out,
                std::ptrdiff_t pitch) {
    widen_rows_at[table.scale](table, indices, count, out, pitch);
}

} // namespace platform
