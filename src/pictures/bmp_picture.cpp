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
#include "platform/regular_file.h"
#include "platform/screen.h"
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

// Reads `count` bytes of the file from `position` into `bytes`; past the end
// of the file every byte has all bits set, as reading on after the end of
// the file gives.
void read_at(std::FILE *file, std::int64_t file_size, std::int64_t position, std::uint8_t *bytes,
             int count) {
    std::size_t got = 0;
    if (position < file_size && std::fseek(file, static_cast<long>(position), SEEK_SET) == 0)
        got = std::fread(bytes, 1, static_cast<std::size_t>(count), file);
    std::fill(bytes + got, bytes + count, 0xFF);
}

// Draws the rows bottom-up, each from left to right, exactly as reading the
// whole file in order would; but only the bytes that land on the screen are
// read, each row's in one read from its place in the file, and drawn as one
// run. Every pixel gets the value of the byte at its place in the file, and
// the work stays bounded by the screen even for sizes whose 32-bit pixel
// count wraps round below the memory check.
void draw_rows(std::FILE *file, std::uint32_t data_offset, int ox, int oy, std::int32_t width,
               std::int32_t height) {
    using platform::screen_height, platform::screen_width;
    const std::int64_t stride = bmp_layout::row_stride(width);
    const std::int64_t bottom = std::int64_t{oy} + height - 1;
    const std::int64_t first_x = std::max(ox, 0);
    const std::int64_t last_x =
        std::min<std::int64_t>(std::int64_t{ox} + width - 1, screen_width - 1);
    if (first_x > last_x)
        return;
    const std::int64_t first_byte = (first_x - ox) / 2, last_byte = (last_x - ox) / 2;
    const int byte_count = static_cast<int>(last_byte - first_byte + 1);
    const int pixel_count = static_cast<int>(last_x - first_x + 1);
    std::fseek(file, 0, SEEK_END);
    const std::int64_t file_size = std::ftell(file);
    // The first visible pixel is the right one of its byte's pair when it
    // lies an odd number of pixels from the picture's left edge.
    const int first_in_pair = static_cast<int>((first_x - ox) % 2);
    std::uint8_t bytes[screen_width / 2 + 1];
    std::uint8_t colours[screen_width + 2];
    for (std::int64_t y = std::min<std::int64_t>(bottom, screen_height - 1); y >= std::max(oy, 0);
         --y) {
        read_at(file, file_size, data_offset + (bottom - y) * stride + first_byte, bytes,
                byte_count);
        for (int i = 0; i < byte_count; ++i) {
            colours[2 * i] = bytes[i] >> 4;
            colours[2 * i + 1] = bytes[i] & 0x0F;
        }
        platform::putpixels(static_cast<int>(first_x), static_cast<int>(y), colours + first_in_pair,
                            pixel_count);
    }
}

} // namespace

void draw_bmp_picture(const char *file_name, std::int16_t x, std::int16_t y) {
    // Another kind of file in a picture's place is named like one that
    // cannot be read, before anything waits on it.
    if (platform::file_kind(file_name) == platform::FileKind::other) {
        platform::warn("cannot read picture file %s", file_name);
        return;
    }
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
