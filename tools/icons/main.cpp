// make_icons GAME_DIR PICTURE OUTPUT_DIR WINDOW_ICON_SOURCE
// Makes the game's icon from one of its pictures, drawn by the game's own
// picture reader in the game's palette: the drawing trimmed to its outline,
// centred on a transparent square, and scaled smoothly to the desktop's icon
// sizes as OUTPUT_DIR/hicolor/SxS/apps/korvalembitrus.png. The small sizes
// show only the head and neck, which still read where the whole animal would
// be a thin squiggle. Black inside the drawing (an eye) stays black; only
// the black around it becomes transparent. The window's own icon, 64 x 64,
// is written as C++ source into WINDOW_ICON_SOURCE.
#include "pictures/bmp_picture.h"
#include "pictures/program_palette.h"
#include "pixel_box.h"
#include "platform/backend.h"
#include "platform/ega_colour.h"
#include "platform/graphics.h"
#include "platform/screen.h"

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

// Draws the picture with the game's reader and returns the box of its drawing.
Region drawn_picture(const std::string &game_dir, const std::string &picture) {
    int driver = platform::DETECT, mode = 0;
    platform::initgraph(&driver, &mode, game_dir.c_str());
    platform::setallpalette(&pictures::program_palette);
    pictures::draw_bmp_picture((game_dir + "/" + picture).c_str(), 0, 0);

    const platform::Screen &s = platform::screen();
    const auto ink = pixel_box::find(platform::screen_width, platform::screen_height,
                                     [&](int x, int y) { return s.pixel(x, y) != 0; });
    if (!ink)
        fail(picture + " draws nothing");
    return {ink->left, ink->top, ink->right - ink->left + 1, ink->bottom - ink->top + 1};
}

// The screen's pixels in the region, on a transparent square, one screen
// pixel per icon pixel, with a margin of a sixteenth all round. Colour 0
// reached from the square's edge through colour 0 is transparent; colour 0
// that the drawing encloses is black.
cairo_surface_t *square_of(const Region &region) {
    const platform::Screen &s = platform::screen();
    const int drawing = std::max(region.width, region.height);
    const int side = drawing + 2 * (drawing / 16);
    const int x0 = (side - region.width) / 2, y0 = (side - region.height) / 2;
    auto index_at = [&](int x, int y) {
        const int sx = region.left + x - x0, sy = region.top + y - y0;
        const bool inside = x >= x0 && y >= y0 && x < x0 + region.width && y < y0 + region.height;
        return inside ? s.pixel(sx, sy) : 0;
    };
    std::vector<bool> outside(std::size_t(side) * side);
    std::vector<int> pending;
    for (int i = 0; i < side; ++i)
        for (const int index : {i, (side - 1) * side + i, i * side, i * side + side - 1})
            if (!outside[index]) {
                outside[index] = true;
                pending.push_back(index);
            }
    while (!pending.empty()) {
        const int index = pending.back();
        pending.pop_back();
        const int x = index % side, y = index / side;
        for (const auto &[nx, ny] : {
                 std::pair{x + 1, y    },
                 {x - 1, y    },
                 {x,     y + 1},
                 {x,     y - 1}
        }) {
            if (nx < 0 || ny < 0 || nx >= side || ny >= side)
                continue;
            const int next = ny * side + nx;
            if (!outside[next] && index_at(nx, ny) == 0) {
                outside[next] = true;
                pending.push_back(next);
            }
        }
    }

    cairo_surface_t *square = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
    cairo_surface_flush(square);
    unsigned char *data = cairo_image_surface_get_data(square);
    const int stride = cairo_image_surface_get_stride(square);
    for (int y = 0; y < side; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(data + y * stride);
        for (int x = 0; x < side; ++x) {
            row[x] = outside[std::size_t(y) * side + x]
                         ? 0
                         : 0xFF000000u | platform::xrgb_word(s.colour_of(index_at(x, y)));
        }
    }
    cairo_surface_mark_dirty(square);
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
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_icons GAME_DIR PICTURE OUTPUT_DIR WINDOW_ICON_SOURCE\n");
        return 2;
    }
    platform::backend::install();
    const Region whole = drawn_picture(argv[1], argv[2]);
    const Region head{whole.left, whole.top, whole.width * head_width_percent / 100,
                      whole.height * head_height_percent / 100};
    cairo_surface_t *whole_square = square_of(whole);
    cairo_surface_t *head_square = square_of(head);
    platform::closegraph();
    for (int size : icon_sizes) {
        cairo_surface_t *icon =
            scaled(size <= largest_head_icon ? head_square : whole_square, size);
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
    cairo_surface_destroy(whole_square);
    cairo_surface_destroy(head_square);
    return 0;
}
