// Writes 16-colour pictures in the uncompressed 4-bit BMP layout that the
// game's picture reader takes (pictures/bmp_layout.h). The colour table holds
// the colours the game shows for each index, so that an ordinary image viewer
// shows the picture as the game does.
#pragma once

#include "pictures/bmp_layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bmp {

struct IndexedImage {
    int width;
    int height;
    std::vector<std::uint8_t> pixels; // row-major, top row first, values 0..15
};

inline constexpr std::uint32_t pixel_data_offset =
    pictures::bmp_layout::colour_table + pictures::bmp_layout::colour_table_bytes;

// The whole file. Throws std::invalid_argument for a negative size, a pixel
// count that does not match the size, or a value above 15.
std::vector<std::uint8_t> encode_bmp4(const IndexedImage &image);

// The pixels of a file in the layout encode_bmp4 writes. Throws
// std::invalid_argument for any other file.
IndexedImage decode_bmp4(const std::vector<std::uint8_t> &file);

// Throws std::runtime_error when the file cannot be written.
void write_bmp4(const std::string &path, const IndexedImage &image);

} // namespace bmp
