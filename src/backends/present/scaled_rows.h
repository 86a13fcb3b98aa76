// The job of a present that touches every pixel it shows, kept apart from
// any display library: turning rows of palette indices into 32-bit window
// pixels scaled up by a whole multiple.
#pragma once

#include "platform/screen.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr int largest_table_scale = 4;

// The window pixels of every pair of palette indices at one scale: pair
// number (a << 4 | b) holds a's pixel `scale` times, then b's. Two indices
// are looked up and stored at once.
struct PairTable {
    int scale = 0;
    std::array<std::uint32_t, 16> colours{}; // the window pixel of each index
    std::array<std::array<std::uint32_t, 2 * largest_table_scale>, 256> pairs{};
};

// Makes `table` hold `colours` at `scale` (1 to largest_table_scale); does
// nothing when it already does.
void prepare_pair_table(PairTable &table, const std::array<std::uint32_t, 16> &colours, int scale);

// Writes `count` indices, each `table.scale` pixels wide, into `table.scale`
// window rows: the first at `out`, each next one `pitch` pixels further on.
void widen_rows(const PairTable &table, const std::uint8_t *indices, int count, std::uint32_t *out,
                std::ptrdiff_t pitch);

} // namespace platform
