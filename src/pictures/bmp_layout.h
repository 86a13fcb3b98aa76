// Where the fields of a 16-colour BMP file stand: a 14-byte file header, the
// 40-byte information header, a colour table of 16 four-byte entries, and
// the rows bottom-up, two pixels a byte, each row padded to 4 bytes. The
// BMP writer fills in every field; the picture reader looks only at the
// three it draws by (the pixel data's offset, the width and the height) and
// trusts the file for the rest.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pictures::bmp_layout {

// clang-format off
// field                                    offset    size  written as ("read": the reader uses it)
inline constexpr std::size_t signature          =   0; //  2   "BM"
inline constexpr std::size_t file_size          =   2; //  4
inline constexpr std::size_t reserved           =   6; //  4   0
inline constexpr std::size_t data_offset        =  10; //  4   read
inline constexpr std::size_t info_header_size   =  14; //  4   40
inline constexpr std::size_t width              =  18; //  4   read
inline constexpr std::size_t height             =  22; //  4   read; positive: rows bottom-up
inline constexpr std::size_t planes             =  26; //  2   1
inline constexpr std::size_t bits_per_pixel     =  28; //  2   4
inline constexpr std::size_t compression        =  30; //  4   0, none
inline constexpr std::size_t image_size         =  34; //  4
inline constexpr std::size_t x_pixels_per_metre =  38; //  4
inline constexpr std::size_t y_pixels_per_metre =  42; //  4
inline constexpr std::size_t colours_used       =  46; //  4   16
inline constexpr std::size_t colours_important  =  50; //  4   0, all
inline constexpr std::size_t colour_table       =  54; // 64   blue, green, red, 0 per entry
// clang-format on

inline constexpr std::size_t file_header_bytes = 14;
inline constexpr std::size_t info_header_bytes = 40;
inline constexpr std::size_t headers_bytes = colour_table; // both headers, read before the pixels
static_assert(info_header_size == file_header_bytes); // the information header opens with its size
static_assert(headers_bytes == file_header_bytes + info_header_bytes);
inline constexpr std::size_t colour_table_bytes = 16 * 4;

// Bytes per row: two pixels a byte, padded to a multiple of 4.
constexpr std::int64_t row_stride(std::int64_t width) {
    return ((width + 1) / 2 + 3) / 4 * 4;
}

} // namespace pictures::bmp_layout
