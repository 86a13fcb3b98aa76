// make_icons SOURCE_PNG OUTPUT_DIR WINDOW_ICON_SOURCE
// Makes the game's icon from the full-colour drawing of one of its pictures
// (make_icon_source writes it): the drawing trimmed to its outline, centred
// on a transparent square, and scaled smoothly to the desktop's icon sizes
// as OUTPUT_DIR/hicolor/SxS/apps/korvalembitrus.png. Made from the drawing,
// not from the 16-colour picture, the icon shows only the drawing's colours:
// no pixel of a dither's mix reaches its edge. The small sizes show only
// the head and neck, which still read where the whole animal would be a
// thin squiggle. The window's own icon, 64 x 64, is written as C++ source
// into WINDOW_ICON_SOURCE.
#include "pixel_box.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int icon_sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int window_icon_size = 64;
// Up to this size the icon shows the head and neck: the top-left part of the
// drawing, this share of its width and of its height (per cent), where the
// giraffe has them.
constexpr int largest_head_icon = 24;
constexpr int head_width_percent = 34, head_height_percent = 46;

struct Region {
    int left, top, width, height;
};

[[noreturn]] void fail(const std::string &why) {
    std::fprintf(stderr, "make_icons: %s\n", why.c_str());
    std::exit(1);
}

// The box of the drawing's painted pixels.
Region drawn_box(cairo_surface_t *source) {
    const unsigned char *data = cairo_image_surface_get_data(source);
    const int stride = cairo_image_surface_get_stride(source);
    const auto ink = pixel_box::find(cairo_image_surface_get_width(source),
                                     cairo_image_surface_get_height(source), [&](int x, int y) {
                                         const auto *row = reinterpret_cast<const std::uint32_t *>(
                                             data + y * stride);
                                         return (row[x] >> 24) != 0;
                                     });
    if (!ink)
        fail("the icon's drawing paints nothing");
    return {ink->left, ink->top, ink->right - ink->left + 1, ink->bottom - ink->top + 1};
}

// The drawing's pixels in the region on a transparent square, with a margin
// of a sixteenth all round.
cairo_surface_t *square_of(cairo_surface_t *source, const Region &region) {
    const int drawing = std::max(region.width, region.height);
    const int side = drawing + 2 * (drawing / 16);
    cairo_surface_t *square = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_t *cr = cairo_create(square);
    cairo_rectangle(cr, (side - region.width) / 2, (side - region.height) / 2, region.width,
                    region.height);
    cairo_clip(cr);
    cairo_set_source_surface(cr, source, (side - region.width) / 2 - region.left,
                             (side - region.height) / 2 - region.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(square);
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
    // The best filter's lobes overshoot beside a sharp edge: a colour larger
    // than its coverage, which the PNG writer would wrap round into another
    // hue (an orange's red to nothing, a green). It is clipped to the coverage.
    unsigned char *data = cairo_image_surface_get_data(icon);
    const int stride = cairo_image_surface_get_stride(icon);
    for (int y = 0; y < size; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(data + y * stride);
        for (int x = 0; x < size; ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            auto channel = [&](int shift) { return std::min(row[x] >> shift & 0xFF, alpha); };
            row[x] = alpha << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
        }
    }
    cairo_surface_mark_dirty(icon);
    return icon;
}

// Cairo keeps colours multiplied by their opacity; SDL wants them plain.
void write_window_icon(cairo_surface_t *icon, const std::filesystem::path &path) {
    const unsigned char *data = cairo_image_surface_get_data(icon);
    const int stride = cairo_image_surface_get_stride(icon);
    std::ofstream out(path);
    out << "// Made by make_icons from the game's artwork.\n"
           "#include \"backends/sdl/window_icon.h\"\n\n"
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
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_icons SOURCE_PNG OUTPUT_DIR WINDOW_ICON_SOURCE\n");
        return 2;
    }
    cairo_surface_t *source = cairo_image_surface_create_from_png(argv[1]);
    if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS)
        fail(std::string("cannot read ") + argv[1]);
    const Region whole = drawn_box(source);
    const Region head{whole.left, whole.top, whole.width * head_width_percent / 100,
                      whole.height * head_height_percent / 100};
    cairo_surface_t *whole_square = square_of(source, whole);
    cairo_surface_t *head_square = square_of(source, head);
    cairo_surface_destroy(source);
    for (int size : icon_sizes) {
        cairo_surface_t *icon =
            scaled(size <= largest_head_icon ? head_square : whole_square, size);
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir =
            std::filesystem::path(argv[2]) / "hicolor" / name / "apps";
        std::filesystem::create_directories(dir);
        const std::filesystem::path png = dir / "korvalembitrus.png";
        if (cairo_surface_write_to_png(icon, png.c_str()) != CAIRO_STATUS_SUCCESS)
            fail("cannot write " + png.string());
        if (size == window_icon_size)
            write_window_icon(icon, argv[3]);
        cairo_surface_destroy(icon);
    }
    cairo_surface_destroy(whole_square);
    cairo_surface_destroy(head_square);
    return 0;
}
