#include "raster.h"

#include "pixel_box.h"
#include "svg_render.h"

#include <cairo.h>

#include <algorithm>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace artwork {
namespace {

// The longer side of the canvas on which an SVG's ink is looked for.
constexpr double measuring_size = 1024;

struct SurfaceRelease {
    void operator()(cairo_surface_t *surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t *context) const { cairo_destroy(context); }
};

std::string svg_document(const Icon &icon) {
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")" << icon.box.left << ' '
        << icon.box.top << ' ' << icon.box.width << ' ' << icon.box.height << R"(">)" << icon.body
        << "</svg>";
    return svg.str();
}

using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

// Cairo gives an inert surface, with no pixels, when it cannot make one: at
// more than 32767 pixels on a side, or without the memory.
Surface new_surface(int width, int height) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();
    if (status != CAIRO_STATUS_SUCCESS || !cairo_image_surface_get_data(surface.get()))
        throw std::runtime_error("cannot make a drawing surface of " + std::to_string(width) +
                                 " x " + std::to_string(height) + " pixels (" +
                                 cairo_status_to_string(status) + ")");
    return surface;
}

RgbaImage read_surface(cairo_surface_t *surface, int width, int height) {
    cairo_surface_flush(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    RgbaImage image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto *row =
            reinterpret_cast<const std::uint32_t *>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            image.pixels.push_back(
                Rgba{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                     static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
        }
    }
    return image;
}

Surface surface_of(const RgbaImage &image) {
    Surface surface = new_surface(image.width, image.height);
    unsigned char *data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        auto *row = reinterpret_cast<std::uint32_t *>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const Rgba &pixel = image.at(x, y);
            row[x] = std::uint32_t{pixel.a} << 24 | pixel.r << 16 | pixel.g << 8 | pixel.b;
        }
    }
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

// Smooth both ways: averaged when made smaller, interpolated when made larger.
void render_pixels(const RgbaImage &pixels, cairo_t *context, const Placement &placement) {
    const Surface source = surface_of(pixels);
    cairo_translate(context, placement.x, placement.y);
    cairo_scale(context, placement.scale, placement.scale);
    cairo_set_source_surface(context, source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_GOOD);
    cairo_paint(context);
}

// The painted pixels' bounds, as a box in pixels.
std::optional<Box> painted_box(const RgbaImage &image) {
    const auto painted = pixel_box::find(image.width, image.height,
                                         [&](int x, int y) { return image.at(x, y).a > 0; });
    if (!painted)
        return std::nullopt;
    return Box{double(painted->left), double(painted->top),
               double(painted->right + 1 - painted->left),
               double(painted->bottom + 1 - painted->top)};
}

} // namespace

Drawing::Drawing(const Icon &icon) : Drawing(svg_document(icon), icon.box) {}

Drawing::Drawing(std::string svg_document, const Box &box)
    : svg(std::move(svg_document)), pixels{0, 0, {}}, box(box) {}

Drawing::Drawing(RgbaImage image)
    : pixels(std::move(image)), box{0, 0, double(pixels.width), double(pixels.height)} {}

RgbaImage render(const Drawing &drawing, int width, int height, const Placement &placement) {
    const Surface surface = new_surface(width, height);
    const Context context(cairo_create(surface.get()));
    if (cairo_status(context.get()) == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();
    if (drawing.svg.empty())
        render_pixels(drawing.pixels, context.get(), placement);
    else
        render_svg(drawing, context.get(), placement);
    return read_surface(surface.get(), width, height);
}

std::optional<Box> ink_box(const Drawing &drawing) {
    if (drawing.svg.empty())
        return painted_box(drawing.pixels);
    const Box &box = drawing.box;
    const double scale = measuring_size / std::max(box.width, box.height);
    const int width = static_cast<int>(box.width * scale);
    const int height = static_cast<int>(box.height * scale);
    const std::optional<Box> ink = painted_box(
        render(drawing, width, height, Placement{scale, -box.left * scale, -box.top * scale}));
    if (!ink)
        return std::nullopt;
    return Box{box.left + ink->left / scale, box.top + ink->top / scale, ink->width / scale,
               ink->height / scale};
}

Placement fit_centred(const Box &box, int width, int height) {
    const double scale = std::min(width / box.width, height / box.height);
    return Placement{scale, (width - box.width * scale) / 2 - box.left * scale,
                     (height - box.height * scale) / 2 - box.top * scale};
}

} // namespace artwork
