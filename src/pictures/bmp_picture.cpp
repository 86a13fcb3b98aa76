// The picture reader trusts the file as the original did: signature, header
// size, bits per pixel, compression and colour table are never looked at,
// and a file that ends early draws the rest in colour 15. What it adds is
// only what keeps a bad file from harming the process: a file that cannot
// be opened or is too short for its headers draws nothing, and a size that
// passes the memory check but is 0 or negative draws nothing.
#include "bmp_picture.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "shell/text_cursor.h"

#include <cstdio>
#include <cstdlib>

namespace pictures {

namespace {

constexpr std::size_t file_header_bytes = 14;
constexpr std::size_t info_header_bytes = 40;

std::uint32_t u32_at(const unsigned char *bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

[[noreturn]] void memory_failure(std::FILE *file, std::uint32_t pixel_count) {
    using shell::print_at_cursor;
    using shell::text_cursor;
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

// A byte of pixel data; past the end of the file every byte has all bits set.
std::uint8_t next_byte(std::FILE *file) {
    const int c = std::getc(file);
    return c == EOF ? 0xFF : static_cast<std::uint8_t>(c);
}

void draw_rows(std::FILE *file, int ox, int oy, std::int32_t width, std::int32_t height) {
    const std::int32_t row_bytes = width / 2 + width % 2;
    const std::int32_t fill_bytes = (4 - row_bytes % 4) % 4;
    for (std::int32_t row = height - 1; row >= 0; --row) {
        const int y = oy + row;
        for (std::int32_t column = 0; column < width; column += 2) {
            const std::uint8_t byte = next_byte(file);
            platform::putpixel(ox + column, y, byte >> 4);
            if (column + 1 < width)
                platform::putpixel(ox + column + 1, y, byte & 0x0F);
        }
        for (std::int32_t i = 0; i < fill_bytes; ++i)
            next_byte(file);
    }
}

} // namespace

void draw_bmp_picture(const char *file_name, std::int16_t x, std::int16_t y) {
    std::FILE *file = std::fopen(file_name, "rb");
    if (!file) {
        std::fprintf(stderr, "korvalembitrus: cannot open picture file %s\n", file_name);
        return;
    }
    unsigned char file_header[file_header_bytes];
    unsigned char info_header[info_header_bytes];
    if (std::fread(file_header, sizeof file_header, 1, file) != 1 ||
        std::fread(info_header, sizeof info_header, 1, file) != 1) {
        std::fclose(file);
        return;
    }
    std::fseek(file, static_cast<long>(u32_at(file_header + 10)), SEEK_SET);

    const auto width = static_cast<std::int32_t>(u32_at(info_header + 4));
    const auto height = static_cast<std::int32_t>(u32_at(info_header + 8));
    const std::uint32_t pixel_count =
        static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height);
    if (pixel_count >= platform::farcoreleft())
        memory_failure(file, pixel_count);

    if (width > 0 && height > 0)
        draw_rows(file, x, y, width, height);
    std::fclose(file);
}

} // namespace pictures
