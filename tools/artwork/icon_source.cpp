// make_icon_source PACKAGE_DIR ANIMAL_FILE SIZE OUT.png
// Writes the full-colour drawing that one of the game's pictures is
// quantised from (ANIMAL_FILE names the picture, "giraffe.bmp"), fitted into
// a SIZE x SIZE square on transparency, as a PNG: what make_icons makes the
// game's icon from, so that the icon shows the drawing's own colours and no
// pixel of the 16-colour picture's mixes.
#include "artwork_set.h"
#include "picture.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char **argv) {
    if (argc != 5) {
        std::cerr << "usage: make_icon_source PACKAGE_DIR ANIMAL_FILE SIZE OUT.png\n";
        return 2;
    }
    try {
        const artwork::IconSet icons(std::filesystem::path(argv[1]) / "icons.json");
        const int size = std::atoi(argv[3]);
        for (const artwork::PictureSource &source : artwork::picture_sources(icons)) {
            if (std::string(artwork::picture_file(source.animal)) != argv[2])
                continue;
            const artwork::RgbaImage image = artwork::picture_source(source.drawing, size, size);
            cairo_surface_t *surface =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
            cairo_surface_flush(surface);
            unsigned char *data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            // Both keep the colour multiplied by its coverage, which cairo
            // needs no larger than the coverage: a smooth scaling's
            // overshoot beside a sharp edge is clipped to it.
            for (int y = 0; y < image.height; ++y)
                for (int x = 0; x < image.width; ++x) {
                    const artwork::Rgba &p = image.at(x, y);
                    auto channel = [&](std::uint8_t c) { return std::uint32_t(std::min(c, p.a)); };
                    reinterpret_cast<std::uint32_t *>(data + y * stride)[x] =
                        std::uint32_t(p.a) << 24 | channel(p.r) << 16 | channel(p.g) << 8 |
                        channel(p.b);
                }
            cairo_surface_mark_dirty(surface);
            const bool written =
                cairo_surface_write_to_png(surface, argv[4]) == CAIRO_STATUS_SUCCESS;
            cairo_surface_destroy(surface);
            if (!written)
                throw std::runtime_error(std::string("cannot write ") + argv[4]);
            return 0;
        }
        throw std::runtime_error(std::string("no picture is called ") + argv[2]);
    } catch (const std::exception &error) {
        std::cerr << "make_icon_source: " << error.what() << '\n';
        return 1;
    }
}
