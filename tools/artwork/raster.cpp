#include "raster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace artwork {
namespace {

constexpr double measuring_scale = 32; // pixels per icon unit when looking for the ink

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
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

[[noreturn]] void fail(const char *what, GError *error) {
    std::string message = std::string("librsvg: ") + what;
    if (error) {
        message += ": ";
        message += error->message;
        g_error_free(error);
    }
    throw std::runtime_error(message);
}

RgbaImage read_surface(cairo_surface_t *surface, int width, int height) {
    cairo_surface_flush(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    RgbaImage image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const std::uint32_t *>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            image.pixels.push_back(
                Rgba{static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                     static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)});
        }
    }
    return image;
}

} // namespace

RgbaImage render_icon(const Icon &icon, int width, int height, const Placement &placement) {
    const std::string svg = svg_document(icon);
    GError *error = nullptr;
    std::unique_ptr<RsvgHandle, GObjectRelease> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8 *>(svg.data()), svg.size(), &error));
    if (!handle)
        fail("cannot read the icon", error);

    std::unique_ptr<cairo_surface_t, SurfaceRelease> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, ContextRelease> context(cairo_create(surface.get()));
    const RsvgRectangle viewport{
        placement.x + icon.box.left * placement.scale, placement.y + icon.box.top * placement.scale,
        icon.box.width * placement.scale, icon.box.height * placement.scale};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error))
        fail("cannot render the icon", error);
    return read_surface(surface.get(), width, height);
}

std::optional<Box> ink_box(const Icon &icon) {
    const int width = static_cast<int>(icon.box.width * measuring_scale);
    const int height = static_cast<int>(icon.box.height * measuring_scale);
    const RgbaImage image = render_icon(icon, width, height,
                                        Placement{measuring_scale, -icon.box.left * measuring_scale,
                                                  -icon.box.top * measuring_scale});

    int left = width, top = height, right = -1, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (image.at(x, y).a > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return std::nullopt;
    return Box{icon.box.left + left / measuring_scale, icon.box.top + top / measuring_scale,
               (right + 1 - left) / measuring_scale, (bottom + 1 - top) / measuring_scale};
}

Placement fit_centred(const Box &box, int width, int height) {
    const double scale = std::min(width / box.width, height / box.height);
    return Placement{scale, (width - box.width * scale) / 2 - box.left * scale,
                     (height - box.height * scale) / 2 - box.top * scale};
}

} // namespace artwork
