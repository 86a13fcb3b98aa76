/*
 * Parses a drawing's SVG text anew on each call and draws it through a cairo context that the
 * caller creates and keeps. Failures of either step end in an exception carrying librsvg's own
 * message.
 */
#include "svg_render.h"

#include "gobject_release.h"

#include <librsvg/rsvg.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace artwork {
namespace {

// Frees the error after copying its text; a null error leaves just the fixed words.
[[noreturn]] void fail(const char *what, GError *error) {
    std::string message = std::string("librsvg: ") + what;
    if (error) {
        message += ": ";
        message += error->message;
        g_error_free(error);
    }
    throw std::runtime_error(message);
}

} // namespace

void render_svg(const Drawing &drawing, cairo_t *context, const Placement &placement) {
    GError *error = nullptr;
    GObjectPointer<RsvgHandle> handle(rsvg_handle_new_from_data(
        reinterpret_cast<const guint8 *>(drawing.svg.data()), drawing.svg.size(), &error));
    if (!handle)
        fail("cannot read the SVG document", error);
    const Box &box = drawing.box;
    // The box's corner is scaled, then shifted: left 10 at scale 2 with x 5 starts at 25.
    const RsvgRectangle viewport{placement.x + box.left * placement.scale,
                                 placement.y + box.top * placement.scale,
                                 box.width * placement.scale, box.height * placement.scale};
    if (!rsvg_handle_render_document(handle.get(), context, &viewport, &error))
        fail("cannot render the SVG document", error);
}

} // namespace artwork
