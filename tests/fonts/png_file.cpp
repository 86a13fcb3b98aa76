// A PNG writer without a compression library: the image data goes into
// stored (uncompressed) deflate blocks, which every PNG reader accepts.
#include "png_file.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace font_samples {

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t crc32(const std::uint8_t *data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

std::uint32_t adler32(const Bytes &data) {
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t byte : data) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

void put_u32(Bytes &out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_chunk(Bytes &out, const char type[4], const Bytes &data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put_u32(out, crc32(out.data() + start, out.size() - start));
}

Bytes zlib_stored(const Bytes &raw) {
    Bytes out = {0x78, 0x01};
    constexpr std::size_t block_limit = 65535;
    std::size_t at = 0;
    do {
        const std::size_t size = std::min(block_limit, raw.size() - at);
        out.push_back(at + size == raw.size() ? 1 : 0);
        out.insert(out.end(),
                   {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                    static_cast<std::uint8_t>(~size), static_cast<std::uint8_t>(~size >> 8)});
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                   raw.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    } while (at < raw.size());
    put_u32(out, adler32(raw));
    return out;
}

} // namespace

bool save_png(const platform::Screen &s, const std::string &path, Area area, int zoom) {
    const int width = area.width * zoom, height = area.height * zoom;
    Bytes raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * width));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // no row filter
        for (int x = 0; x < width; ++x) {
            const platform::Rgb rgb =
                s.ega_colours[s.palette[s.pixel(area.left + x / zoom, area.top + y / zoom)] & 63];
            raw.insert(raw.end(), {rgb.r, rgb.g, rgb.b});
        }
    }
    Bytes header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace

    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", zlib_stored(raw));
    put_chunk(png, "IEND", {});
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char *>(png.data()),
               static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(file.flush());
}

} // namespace font_samples
