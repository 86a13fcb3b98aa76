#include "bmp/bmp_writer.h"

#include "pictures/program_palette.h"
#include "platform/ega_colour.h"

#include <fstream>
#include <stdexcept>

namespace bmp {
namespace {

constexpr std::uint32_t info_header_size = 40;
constexpr std::uint16_t bits_per_pixel = 4;
constexpr std::uint32_t palette_entries = 16;

class LittleEndianWriter {
  public:
    explicit LittleEndianWriter(std::vector<std::uint8_t> &out) : out_(out) {}

    void u8(std::uint8_t value) { out_.push_back(value); }
    void u16(std::uint16_t value) {
        u8(value & 0xFF);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xFFFF);
        u16(value >> 16);
    }

  private:
    std::vector<std::uint8_t> &out_;
};

void check(const IndexedImage &image) {
    if (image.width < 0 || image.height < 0)
        throw std::invalid_argument("bmp: negative picture size");
    if (image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        throw std::invalid_argument("bmp: pixel count does not match the picture size");
    for (std::uint8_t value : image.pixels)
        if (value > 15)
            throw std::invalid_argument("bmp: pixel value above 15");
}

// Two pixels per byte, left one in the high four bits; rows padded to 4 bytes.
std::uint32_t row_stride(int width) {
    return (static_cast<std::uint32_t>(width) + 7) / 8 * 4;
}

} // namespace

std::vector<std::uint8_t> encode_bmp4(const IndexedImage &image) {
    check(image);
    const std::uint32_t stride = row_stride(image.width);
    const std::uint32_t data_size = stride * static_cast<std::uint32_t>(image.height);

    std::vector<std::uint8_t> file;
    file.reserve(pixel_data_offset + data_size);
    LittleEndianWriter out(file);

    out.u8('B');
    out.u8('M');
    out.u32(pixel_data_offset + data_size);
    out.u32(0); // reserved
    out.u32(pixel_data_offset);

    out.u32(info_header_size);
    out.u32(static_cast<std::uint32_t>(image.width));
    out.u32(static_cast<std::uint32_t>(image.height)); // positive: rows bottom-up
    out.u16(1);                                        // planes
    out.u16(bits_per_pixel);
    out.u32(0); // no compression
    out.u32(data_size);
    out.u32(2835); // 72 dots per inch, in dots per metre
    out.u32(2835);
    out.u32(palette_entries);
    out.u32(0); // every colour is important

    for (int entry = 0; entry < 16; ++entry) {
        const platform::Rgb colour = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
        out.u8(colour.b);
        out.u8(colour.g);
        out.u8(colour.r);
        out.u8(0);
    }

    for (int y = image.height - 1; y >= 0; --y) {
        const std::uint8_t *row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; x += 2) {
            const std::uint8_t right = x + 1 < image.width ? row[x + 1] : 0;
            out.u8(static_cast<std::uint8_t>(row[x] << 4 | right));
        }
        for (std::uint32_t filled = (image.width + 1) / 2; filled < stride; ++filled)
            out.u8(0);
    }
    return file;
}

void write_bmp4(const std::string &path, const IndexedImage &image) {
    const std::vector<std::uint8_t> file = encode_bmp4(image);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(file.data()),
              static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out)
        throw std::runtime_error("bmp: cannot write " + path);
}

} // namespace bmp
