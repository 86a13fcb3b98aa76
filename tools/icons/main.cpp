// make_icons GAME_DIR PICTURE OUTPUT_DIR WINDOW_ICON_SOURCE
// Makes the game's icon from one of its pictures, drawn by the game's own
// picture reader in the game's palette: the drawing trimmed to its outline,
// centred on a transparent square, and scaled smoothly to the desktop's icon
// sizes as OUTPUT_DIR/hicolor/SxS/apps/korvalembitrus.png. The window's own
// icon, 64 x 64, is written as C++ source into WINDOW_ICON_SOURCE.
#include "backends/backend.h"
#include "pictures/bmp_picture.h"
#include "pictures/program_palette.h"
#include "pixel_box.h"
#include "platform/graphics.h"
#include "platform/screen.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int icon_sizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int window_icon_size = 64;

[[noreturn]] void fail(const std::string &why) {
    std::fprintf(stderr, "make_icons: %s\n", why.c_str());
    std::exit(1);
}

// The picture on a transparent square, one source pixel per icon pixel, with
// a margin of a sixteenth all round.
cairo_surface_t *square_of_picture(const std::string &game_dir, const std::string &picture) {
    int driver = platform::DETECT, mode = 0;
    platform::initgraph(&driver, &mode, game_dir.c_str());
    platform::setallpalette(&pictures::program_palette);
    pictures::draw_bmp_picture((game_dir + "/" + picture).c_str(), 0, 0);

    const platform::Screen &s = platform::screen();
    const auto ink = pixel_box::find(platform::screen_width, platform::screen_height,
                                     [&](int x, int y) { return s.pixel(x, y) != 0; });
    if (!ink)
        fail(picture + " draws nothing");
    const int left = ink->left, top = ink->top;
    const int width = ink->right - left + 1, height = ink->bottom - top + 1;
    const int drawing = std::max(width, height);
    const int side = drawing + 2 * (drawing / 16);

    cairo_surface_t *square = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_surface_flush(square);
    unsigned char *data = cairo_image_surface_get_data(square);
    const int stride = cairo_image_surface_get_stride(square);
    const int x0 = (side - width) / 2, y0 = (side - height) / 2;
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(data + (y0 + y) * stride) + x0;
        for (int x = 0; x < width; ++x) {
            const int index = s.pixel(left + x, top + y);
            const platform::Rgb c = s.colour_of(index);
            row[x] = index == 0 ? 0 : 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
        }
    }
    cairo_surface_mark_dirty(square);
    platform::closegraph();
    return square;
}

cairo_surface_t *scaled(cairo_surface_t *square, int size) {
    cairo_surface_t *icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t *cr = cairo_create(icon);
    const double factor = static_cast<double>(size) / cairo_image_surface_get_width(square);
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, square, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(icon);
    return icon;
}

// Cairo keeps colours multiplied by their opacity; SDL wants them plain.
void write_window_icon(cairo_surface_t *icon, const std::filesystem::path &path) {
    const unsigned char *data = cairo_image_surface_get_data(icon);
    const int stride = cairo_image_surface_get_stride(icon);
    std::ofstream out(path);
    out << "// Made by make_icons from the game's artwork.\n"
           "#include \"backends/backend.h\"\n\n"
           "namespace platform::backend {\n\n"
           "const int window_icon_size = "
        << window_icon_size << ";\nconst std::uint32_t window_icon_argb[] = {\n";
    for (int y = 0; y < window_icon_size; ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(data + y * stride);
        for (int x = 0; x < window_icon_size; ++x) {
            const std::uint32_t p = row[x], alpha = p >> 24;
            auto plain = [&](int shift) {
                return alpha ? std::min<std::uint32_t>((p >> shift & 0xFF) * 255 / alpha, 255) : 0;
            };
            char text[16];
            std::snprintf(text, sizeof text, "0x%08X,",
                          alpha << 24 | plain(16) << 16 | plain(8) << 8 | plain(0));
            out << text << (x % 8 == 7 ? '\n' : ' ');
        }
    }
    out << "};\n\n} // namespace platform::backend\n";
    if (!out)
        fail("cannot write " + path.string());
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_icons GAME_DIR PICTURE OUTPUT_DIR WINDOW_ICON_SOURCE\n");
        return 2;
    }
    platform::backend::install();
    cairo_surface_t *square = square_of_picture(argv[1], argv[2]);
    for (int size : icon_sizes) {
        cairo_surface_t *icon = scaled(square, size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir =
            std::filesystem::path(argv[3]) / "hicolor" / name / "apps";
        std::filesystem::create_directories(dir);
        const std::filesystem::path png = dir / "korvalembitrus.png";
        if (cairo_surface_write_to_png(icon, png.c_str()) != CAIRO_STATUS_SUCCESS)
            fail("cannot write " + png.string());
        if (size == window_icon_size)
            write_window_icon(icon, argv[4]);
        cairo_surface_destroy(icon);
    }
    cairo_surface_destroy(square);
    return 0;
}
