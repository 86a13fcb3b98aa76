// Crafted picture files for the reader's tests, made with the game's BMP
// writer and patched where a test needs an odd header.
#pragma once

#include "bmp_writer.h"
#include "bytes.h"

#include <cstdint>
#include <vector>

namespace testing_support {

// A picture whose every pixel is its own function of (x, y), so a pixel
// drawn at the wrong place or from the wrong byte shows.
bmp::IndexedImage patterned_image(int width, int height);

std::vector<unsigned char> bmp_file(const bmp::IndexedImage &image);

// The two headers alone, with the given size and the pixel data expected
// right after them: a file that ends before its first pixel.
std::vector<unsigned char> headers_only(std::int32_t width, std::int32_t height);

} // namespace testing_support
