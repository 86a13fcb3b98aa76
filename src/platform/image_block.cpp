/*
 * Copies screen rectangles into packed blocks and XORs such blocks back onto the screen. A caller
 * sizes its buffer with image_block_size, fills it with capture_block and hands it to xor_block,
 * which takes the dimensions from the block's own header. Drawing the same block twice at one
 * place restores the pixels.
 */
#include "image_block.h"

#include "little_endian.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

constexpr int header_bytes = 4;

// Rounds up, so each row starts on a byte of its own: a width of 5 takes 3 bytes.
int row_bytes(int width) {
    return (width + 1) / 2;
}

} // namespace

unsigned image_block_size(int left, int top, int right, int bottom) {
    // Both corners are inclusive and may come in either order: 10 and 3 give a width of 8.
    const long width = std::labs(long{right} - left) + 1;
    const long height = std::labs(long{bottom} - top) + 1;
    const long bytes = header_bytes + height * row_bytes(static_cast<int>(width));
    return bytes >= 0x10000 ? 0xFFFFu : static_cast<unsigned>(bytes);
}

void capture_block(const Screen &s, int left, int top, int right, int bottom, void *block) {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    const int width = right - left + 1, height = bottom - top + 1;
    auto *out = static_cast<std::uint8_t *>(block);
    write_u16(out, static_cast<std::uint16_t>(width));
    write_u16(out + 2, static_cast<std::uint16_t>(height));
    out += header_bytes;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            const int x = left + column, y = top + row;
            // Pixels off the screen are stored as 0, which changes nothing when XORed back.
            const std::uint8_t value = on_screen(x, y) ? s.pixel(x, y) : 0;
            std::uint8_t &byte = out[row * row_bytes(width) + column / 2];
            // The even column assigns the whole byte, clearing what the buffer held, so the odd
            // column can OR into it.
            if (column % 2 == 0)
                byte = static_cast<std::uint8_t>(value << 4);
            else
                byte = static_cast<std::uint8_t>(byte | value);
        }
    }
}

void xor_block(Screen &s, int x, int y, const void *block) {
    const auto *in = static_cast<const std::uint8_t *>(block);
    const int width = read_u16(in), height = read_u16(in + 2);
    if (x < 0 || y < 0 || x + width - 1 >= screen_width)
        return;
    in += header_bytes;
    s.mark_changed({x, y, x + width, std::min(y + height, screen_height)});
    for (int row = 0; row < height && y + row < screen_height; ++row) {
        const std::uint8_t *pair = in + row * row_bytes(width);
        std::uint8_t *line = &s.pixels[(y + row) * screen_width + x];
        int column = 0;
        for (; column + 1 < width; column += 2, ++pair) {
            line[column] ^= *pair >> 4;
            line[column + 1] ^= *pair & 0x0F;
        }
        // An odd width leaves one pixel, in the high half of the row's last byte.
        if (column < width)
            line[column] ^= *pair >> 4;
    }
}

} // namespace platform
