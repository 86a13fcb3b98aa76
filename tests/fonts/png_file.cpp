/*
 * Expands an area of the screen into packed RGB bytes, top row first, and passes them to libpng's
 * simplified write API.
 */
#include "png_file.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace font_samples {

bool save_png(const platform::Screen &s, const std::string &path, Area area, int zoom) {
    const int width = area.width * zoom, height = area.height * zoom;
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(height) * width * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division repeats pixels: at zoom 4, x 0 to 3 all read column area.left.
            const platform::Rgb colour =
                s.colour_of(s.pixel(area.left + x / zoom, area.top + y / zoom));
            rgb.insert(rgb.end(), {colour.r, colour.g, colour.b});
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    // Row stride 0 means rows packed without padding, as rgb is.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
    png_image_free(&image);
    return written;
}

} // namespace font_samples
