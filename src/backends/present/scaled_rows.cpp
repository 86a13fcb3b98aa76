#include "scaled_rows.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace platform {

namespace {

template <int scale>
void widen_row_by(const PairTable &table, const std::uint8_t *indices, int count,
                  std::uint32_t *out) {
    constexpr std::size_t pair_bytes = 2 * scale * sizeof(std::uint32_t);
    int x = 0;
    for (; x + 2 <= count; x += 2, out += 2 * scale)
        std::memcpy(out, table.pairs[(indices[x] & 15) << 4 | (indices[x + 1] & 15)].data(),
                    pair_bytes);
    if (x < count)
        std::fill_n(out, scale, table.colours[indices[x] & 15]);
}

#if defined(__x86_64__)
// Sixteen indices at a time with SSSE3's byte shuffle: each of the four bytes
// of the sixteen window pixels is looked up in a 16-byte table of its own,
// and the four results are interleaved into pixels. What is left of the row
// goes through the pair table.
__attribute__((target("ssse3"))) void widen_row_by_shuffle(const PairTable &table,
                                                           const std::uint8_t *indices, int count,
                                                           std::uint32_t *out) {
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
    for (; x + 16 <= count; x += 16, out += 16) {
        const __m128i index = _mm_and_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(indices + x)), low_nibbles);
        const __m128i byte0 = _mm_shuffle_epi8(plane0, index);
        const __m128i byte1 = _mm_shuffle_epi8(plane1, index);
        const __m128i byte2 = _mm_shuffle_epi8(plane2, index);
        const __m128i byte3 = _mm_shuffle_epi8(plane3, index);
        const __m128i low01 = _mm_unpacklo_epi8(byte0, byte1);
        const __m128i high01 = _mm_unpackhi_epi8(byte0, byte1);
        const __m128i low23 = _mm_unpacklo_epi8(byte2, byte3);
        const __m128i high23 = _mm_unpackhi_epi8(byte2, byte3);
        auto *pixels = reinterpret_cast<__m128i *>(out);
        _mm_storeu_si128(pixels + 0, _mm_unpacklo_epi16(low01, low23));
        _mm_storeu_si128(pixels + 1, _mm_unpackhi_epi16(low01, low23));
        _mm_storeu_si128(pixels + 2, _mm_unpacklo_epi16(high01, high23));
        _mm_storeu_si128(pixels + 3, _mm_unpackhi_epi16(high01, high23));
    }
    widen_row_by<1>(table, indices + x, count - x, out);
}

const bool has_ssse3 = __builtin_cpu_supports("ssse3");
#endif

// One window row converted, and copied into the rows that repeat it. The
// shuffle serves 1x only: at larger scales filling the memory is what takes
// the time, and the pair table was measured as fast there.
template <int scale>
void widen_rows_by(const PairTable &table, const std::uint8_t *indices, int count,
                   std::uint32_t *out, std::ptrdiff_t pitch) {
#if defined(__x86_64__)
    if (scale == 1 && has_ssse3)
        widen_row_by_shuffle(table, indices, count, out);
    else
#endif
        widen_row_by<scale>(table, indices, count, out);
    for (int row = 1; row < scale; ++row)
        std::memcpy(out + row * pitch, out, count * scale * sizeof *out);
}

constexpr void (*widen_rows_at[])(const PairTable &, const std::uint8_t *, int, std::uint32_t *,
                                  std::ptrdiff_t) = {nullptr, widen_rows_by<1>, widen_rows_by<2>,
                                                     widen_rows_by<3>, widen_rows_by<4>};
static_assert(std::size(widen_rows_at) == largest_table_scale + 1);

} // namespace

void prepare_pair_table(PairTable &table, const std::array<std::uint32_t, 16> &colours, int scale) {
    if (table.scale == scale && table.colours == colours)
        return;
    table.scale = scale;
    table.colours = colours;
    for (int pair = 0; pair < 256; ++pair) {
        std::uint32_t *out = table.pairs[pair].data();
        out = std::fill_n(out, scale, colours[pair >> 4]);
        std::fill_n(out, scale, colours[pair & 15]);
    }
}

void widen_rows(const PairTable &table, const std::uint8_t *indices, int count, std::uint32_t *out,
                std::ptrdiff_t pitch) {
    widen_rows_at[table.scale](table, indices, count, out, pitch);
}

} // namespace platform
