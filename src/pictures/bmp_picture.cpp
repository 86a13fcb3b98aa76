// The picture reader trusts the file as the original did: signature, header
// size, bits per pixel, compression and colour table are never looked at,
// and a file that ends early draws the rest in colour 15. What it adds is
// only what keeps a bad file from harming the process: a file that cannot
// be opened or is too short for its headers draws nothing, a size that
// passes the memory check but is 0 or negative draws nothing, and only the
// bytes that reach the screen are read, so no size makes it run for long.
#include "bmp_picture.h"

#include "bmp_layout.h"
#include "platform/console.h"
#include "platform/diagnostics.h"
#include "platform/graphics.h"
#include "platform/little_endian.h"
#include "platform/text_cursor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace pictures {

namespace {

[[noreturn]] void memory_failure(std::FILE *file, std::uint32_t pixel_count) {
    using platform::print_at_cursor;
    using platform::text_cursor;
    platform::setcolor(15);
    text_cursor = {0, 50};
    print_at_cursor(text_cursor, "Coreleft> not enough heap space. %lu bytes were requested",
                    static_cast<unsigned long>(pixel_count));
    print_at_cursor(text_cursor, "          There are %lu bytes of available RAM.\n",
                    static_cast<unsigned long>(platform::farcoreleft()));
    print_at_cursor(text_cursor, "          Try reducing the size of the image.\n");
    print_at_cursor(text_cursor, "Coreleft> Press any key to halt.");
    platform::getch();
    std::fclose(file);
    platform::clearviewport();
    platform::closegraph();
    std::exit(1);
}

// The pixel data, read at any place of the file; past its end every byte
// has all bits set, as reading on after the end of the file gives.
struct PixelData {
    std::FILE *file;
    std::int64_t size;
    std::int64_t position;
};

PixelData pixel_data_of(std::FILE *file) {
    std::fseek(file, 0, SEEK_END);
    return {file, std::ftell(file), 0};
}

void move_to(PixelData &data, std::int64_t position) {
    data.position = position;
    if (position < data.size)
        std::fseek(data.file, static_cast<long>(position), SEEK_SET);
}

std::uint8_t next_byte(PixelData &data) {
    const int c = data.position++ < data.size ? std::getc(data.file) : EOF;
    return c == EOF ? 0xFF : static_cast<std::uint8_t>(c);
}

// Draws the rows bottom-up, each from left to right, exactly as reading the
// whole file in order would; but only the bytes that land on the screen are
// read, each row reached by a seek. Every pixel gets the value of the byte
// at its place in the file, and the work stays bounded by the screen even
// for sizes whose 32-bit pixel count wraps round below the memory check.
void draw_rows(std::FILE *file, std::uint32_t data_offset, int ox, int oy, std::int32_t width,
               std::int32_t height) {
    const std::int64_t stride = bmp_layout::row_stride(width);
    const std::int64_t bottom = std::int64_t{oy} + height - 1;
    const std::int64_t first_x = std::max(ox, 0);
    const std::int64_t last_x = std::min<std::int64_t>(std::int64_t{ox} + width - 1, 639);
    if (first_x > last_x)
        return;
    const std::int64_t first_byte = (first_x - ox) / 2, last_byte = (last_x - ox) / 2;
    PixelData bytes = pixel_data_of(file);
    for (std::int64_t y = std::min<std::int64_t>(bottom, 479); y >= std::max(oy, 0); --y) {
        move_to(bytes, data_offset + (bottom - y) * stride + first_byte);
        for (std::int64_t b = first_byte; b <= last_byte; ++b) {
            const std::uint8_t byte = next_byte(bytes);
            const std::int64_t x = ox + 2 * b;
            if (x >= first_x)
                platform::putpixel(static_cast<int>(x), static_cast<int>(y), byte >> 4);
            if (x + 1 <= last_x)
                platform::putpixel(static_cast<int>(x + 1), static_cast<int>(y), byte & 0x0F);
        }
    }
}

} // namespace

void draw_bmp_picture(const char *file_name, std::int16_t x, std::int16_t y) {
    std::FILE *file = std::fopen(file_name, "rb");
    if (!file) {
        platform::warn("cannot open picture file %s", file_name);
        return;
    }
    std::uint8_t headers[bmp_layout::headers_bytes];
    if (std::fread(headers, sizeof headers, 1, file) != 1) {
        // A file that is merely short draws nothing; one that opened but
        // cannot be read (a directory) is named, like a missing one.
        if (std::ferror(file))
            platform::warn("cannot read picture file %s", file_name);
        std::fclose(file);
        return;
    }
    const std::uint32_t data_offset = platform::read_u32(headers + bmp_layout::data_offset);

    const auto width = static_cast<std::int32_t>(platform::read_u32(headers + bmp_layout::width));
    const auto height = static_cast<std::int32_t>(platform::read_u32(headers + bmp_layout::height));
    const std::uint32_t pixel_count =
        static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    if (pixel_count >= platform::farcoreleft())
        memory_failure(file, pixel_count);

    if (width > 0 && height > 0)
        draw_rows(file, data_offset, x, y, width, height);
    std::fclose(file);
}

} // namespace pictures
