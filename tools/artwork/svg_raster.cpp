// The SVG half of the drawings: librsvg renders the document onto a cairo surface.
#include "gobject_release.h"
#include "icon_set.h"
#include "raster.h"

#include <librsvg/rsvg.h>

#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace artwork {
namespace {

// Runs whenever a Surface leaves scope, so the throws in new_surface and render_svg release the
// pixels too.
struct SurfaceRelease {
    void operator()(cairo_surface_t *surface) const { cairo_surface_destroy(surface); }
};
struct ContextRelease {
    void operator()(cairo_t *context) const { cairo_destroy(context); }
};

// The icon's box becomes the viewBox and its body goes in unescaped, so the body has to be
// well-formed SVG markup in the box's units.
std::string svg_document(const Icon &icon) {
    std::ostringstream svg;
    svg << R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox=")" << icon.box.left << ' '
        << icon.box.top << ' ' << icon.box.width << ' ' << icon.box.height << R"(">)" << icon.body
        << "</svg>";
    return svg.str();
}

// Takes ownership of the error, which may be null. Its text is copied into the message before it
// is freed, as the exception outlives it.
[[noreturn]] void fail(const char *what, GError *error) {
    std::string message = std::string("librsvg: ") + what;
    if (error) {
        message += ": ";
        message += error->message;
        g_error_free(error);
    }
    throw std::runtime_error(message);
}

using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using Context = std::unique_ptr<cairo_t, ContextRelease>;

// Cairo gives an inert surface, with no pixels, when it cannot make one: at
// more than 32767 pixels on a side, or without the memory.
Surface new_surface(int width, int height) {
    // Owned before the checks, so that a throw below still releases the inert surface.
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

// Colours stay multiplied by opacity, as cairo stores them: a half-opaque pure red, 0x80800000,
// comes out as 128, 0, 0 with alpha 128.
RgbaImage read_surface(cairo_surface_t *surface, int width, int height) {
    // Cairo may hold back drawing; it has to be flushed before the memory is read directly.
    cairo_surface_flush(surface);
    const unsigned char *data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    RgbaImage image{width, height, {}};
    image.pixels.reserve(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        // The stride counts bytes and may exceed width * 4, so the row is found on the byte
        // pointer and only then read as 32-bit words. Shifting whole words gives the same channels
        // on either byte order.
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

RgbaImage render_svg(const Drawing &drawing, int width, int height, const Placement &placement) {
    const Surface surface = new_surface(width, height);
    const Context context(cairo_create(surface.get()));
    if (cairo_status(context.get()) == CAIRO_STATUS_NO_MEMORY)
        throw std::bad_alloc();
    GError *error = nullptr;
    GObjectPointer<RsvgHandle> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8 *>(drawing.svg.data()), drawing.svg.size(), &error));
    if (!handle)
        fail("cannot read the SVG document", error);
    const Box &box = drawing.box;
    // The placement says where the drawing's origin lands, not the box's corner. With x 5, scale 2
    // and a box from 10 of width 100, the viewport starts at 25 and is 200 wide.
    const RsvgRectangle viewport{placement.x + box.left * placement.scale,
                                 placement.y + box.top * placement.scale,
                                 box.width * placement.scale, box.height * placement.scale};
    if (!rsvg_handle_render_document(handle.get(), context.get(), &viewport, &error))
        fail("cannot render the SVG document", error);
    return read_surface(surface.get(), width, height);
}

} // namespace

Drawing::Drawing(const Icon &icon) : Drawing(svg_document(icon), icon.box) {}

// No pixels are held, only the document and the function that renders it. The qualified name is
// needed because the member render_svg hides the function here.
Drawing::Drawing(std::string svg_document, const Box &box)
    : svg(std::move(svg_document)), pixels{0, 0, {}}, box(box), render_svg(artwork::render_svg) {}

} // namespace artwork
