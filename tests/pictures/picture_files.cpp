/*
 * Makes a picture's pixels, encodes them as file bytes, and cuts an encoded picture down to
 * headers with a patched size.
 */
#include "picture_files.h"

#include "pictures/bmp_layout.h"

namespace testing_support {

bmp::IndexedImage patterned_image(int width, int height) {
    bmp::IndexedImage image{width, height, {}};
    // Colours stay within 1 to 15, never the background's 0: (2, 1) gives 1 + 13 % 15 = 14.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels.push_back(static_cast<std::uint8_t>(1 + (x * 5 + y * 3) % 15));
    return image;
}

std::vector<unsigned char> bmp_file(const bmp::IndexedImage &image) {
    const std::vector<std::uint8_t> bytes = bmp::encode_bmp4(image);
    return {bytes.begin(), bytes.end()};
}

std::vector<unsigned char> headers_only(std::int32_t width, std::int32_t height) {
    std::vector<unsigned char> file = bmp_file(bmp::IndexedImage{1, 1, {0}});
    namespace layout = pictures::bmp_layout;
    file.resize(layout::headers_bytes);
    put_u32(file, layout::data_offset, layout::headers_bytes);
    // The cast keeps a negative size's bits: -100 goes in as 0xFFFFFF9C.
    put_u32(file, layout::width, static_cast<std::uint32_t>(width));
    put_u32(file, layout::height, static_cast<std::uint32_t>(height));
    return file;
}

} // namespace testing_support
