/*
 * Converts between pictures of one index per byte and 4-bit BMP files, which pack two pixels to a
 * byte and store the bottom row first. Encoding checks the picture, then fills a zeroed buffer
 * with header, colour table and rows; writing to disk is that buffer saved whole. Decoding checks
 * the header before it touches pixels and returns indices alone, without looking at the file's
 * colour table.
 */
#include "bmp_writer.h"

#include "pictures/bmp_layout.h"
#include "pictures/program_palette.h"
#include "platform/ega_colour.h"
#include "platform/little_endian.h"

#include <fstream>
#include <stdexcept>

namespace bmp {
namespace {

namespace layout = pictures::bmp_layout;

constexpr std::uint32_t pixels_per_metre = 2835; // 72 dots per inch

// Runs before any size is computed from the picture. The signs are tested first, since a negative
// side would turn into a huge unsigned count in the comparison after it.
void check(const IndexedImage &image) {
    if (image.width < 0 || image.height < 0)
        throw std::invalid_argument("bmp: negative picture size");
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        throw std::invalid_argument("bmp: pixel count does not match the picture size");
    for (std::uint8_t value : image.pixels)
        if (value > 15)
            throw std::invalid_argument("bmp: pixel value above 15");
}

} // namespace

std::vector<std::uint8_t> encode_bmp4(const IndexedImage &image) {
    check(image);
    const auto stride = static_cast<std::uint32_t>(layout::row_stride(image.width));
    const std::uint32_t data_size = stride * static_cast<std::uint32_t>(image.height);

    // Starts as zeros, which the row padding and the fourth byte of each colour entry rely on, as
    // neither is written later.
    std::vector<std::uint8_t> file(pixel_data_offset + data_size);
    std::uint8_t *const at = file.data();
    at[layout::signature] = 'B';
    at[layout::signature + 1] = 'M';
    platform::write_u32(at + layout::file_size, pixel_data_offset + data_size);
    platform::write_u32(at + layout::reserved, 0);
    platform::write_u32(at + layout::data_offset, pixel_data_offset);
    platform::write_u32(at + layout::info_header_size, layout::info_header_bytes);
    platform::write_u32(at + layout::width, static_cast<std::uint32_t>(image.width));
    // A positive height tells BMP readers that the rows run bottom-up, which the row loop has to
    // match.
    platform::write_u32(at + layout::height, static_cast<std::uint32_t>(image.height));
    platform::write_u16(at + layout::planes, 1);
    platform::write_u16(at + layout::bits_per_pixel, 4);
    platform::write_u32(at + layout::compression, 0);
    platform::write_u32(at + layout::image_size, data_size);
    platform::write_u32(at + layout::x_pixels_per_metre, pixels_per_metre);
    platform::write_u32(at + layout::y_pixels_per_metre, pixels_per_metre);
    platform::write_u32(at + layout::colours_used, 16);
    // Zero means that all the colours matter.
    platform::write_u32(at + layout::colours_important, 0);

    for (int entry = 0; entry < 16; ++entry) {
        const platform::Rgb colour = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
        std::uint8_t *const quad = at + layout::colour_table + 4 * entry;
        // BMP colour entries run blue, green, red, then a reserved byte.
        quad[0] = colour.b;
        quad[1] = colour.g;
        quad[2] = colour.r;
    }

    // The rows bottom-up; the padding stays 0.
    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t *row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        // In a picture of height 3, row 2 goes first and row 0 last, two strides in.
        std::uint8_t *out = at + pixel_data_offset + (image.height - 1 - y) * std::size_t{stride};
        // The left pixel takes the high four bits: 5 then 9 gives 0x59. An odd width's last byte
        // has 0 in its low half.
        for (int x = 0; x < image.width; x += 2) {
            const std::uint8_t right = x + 1 < image.width ? row[x + 1] : 0;
            *out++ = static_cast<std::uint8_t>(row[x] << 4 | right);
        }
    }
    return file;
}

IndexedImage decode_bmp4(const std::vector<std::uint8_t> &file) {
    // The size test comes first, so the header fields are read only once the file is known to hold
    // them.
    if (file.size() < pixel_data_offset || file[layout::signature] != 'B' ||
        file[layout::signature + 1] != 'M' ||
        platform::read_u16(&file[layout::bits_per_pixel]) != 4 ||
        platform::read_u32(&file[layout::compression]) != 0)
        throw std::invalid_argument("not a 16-colour BMP file");
    const std::uint32_t width = platform::read_u32(&file[layout::width]);
    const std::uint32_t height = platform::read_u32(&file[layout::height]);
    const std::uint32_t offset = platform::read_u32(&file[layout::data_offset]);
    const auto stride = static_cast<std::uint64_t>(layout::row_stride(width));
    // Both sides are read unsigned, so a negative height, BMP's mark for top-down rows, appears as
    // a huge number and is refused here. The 64-bit stride keeps the product from wrapping.
    if (width > 0x7fff || height > 0x7fff || offset < pixel_data_offset ||
        offset + stride * height > file.size())
        throw std::invalid_argument("the BMP file's size does not match its pixels");
    IndexedImage image{static_cast<int>(width), static_cast<int>(height), {}};
    image.pixels.reserve(std::size_t{width} * height);
    for (std::uint32_t y = 0; y < height; ++y) {
        // The top row is stored last, so y 0 reads the row at height - 1.
        const std::uint8_t *row = &file[offset + (height - 1 - y) * stride];
        for (std::uint32_t x = 0; x < width; ++x)
            image.pixels.push_back(x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4);
    }
    return image;
}

void write_bmp4(const std::string &path, const IndexedImage &image) {
    // Encoded before the file is opened, so a picture that fails the check leaves an existing file
    // as it was.
    const std::vector<std::uint8_t> file = encode_bmp4(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(file.data()),
              static_cast<std::streamsize>(file.size()));
    // Closed before the test, so that a failed final flush is reported too.
    out.close();
    if (!out)
        throw std::runtime_error("bmp: cannot write " + path);
}

} // namespace bmp
