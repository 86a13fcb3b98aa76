/*
 * Turns a drawing into pixels at a given scale and offset, and finds where its paint lies. An
 * empty svg string selects the pixel path in both render and ink_box. For a document, ink_box
 * calls render itself, scans the canvas and maps the bounds back to the document's units.
 */
#include "raster.h"

#include "pixel_box.h"
#include "pixel_scaling.h"

#include <algorithm>
#include <utility>

namespace artwork {
namespace {

// The longer side of the canvas on which an SVG's ink is looked for.
constexpr double measuring_size = 1024;

// The painted pixels' bounds, as a box in pixels.
std::optional<Box> painted_box(const RgbaImage &image) {
    const auto painted = pixel_box::find(image.width, image.height,
                                         [&](int x, int y) { return image.at(x, y).a > 0; });
    if (!painted)
        return std::nullopt;
    // The bounds name the last painted pixel, hence the + 1: a lone pixel gives a 1 x 1 box.
    return Box{double(painted->left), double(painted->top),
               double(painted->right + 1 - painted->left),
               double(painted->bottom + 1 - painted->top)};
}

} // namespace

Drawing::Drawing(RgbaImage image)
    : pixels(std::move(image)), box{0, 0, double(pixels.width), double(pixels.height)} {}

RgbaImage render(const Drawing &drawing, int width, int height, const Placement &placement) {
    if (drawing.svg.empty())
        return scale_pixels(drawing.pixels, width, height, placement);
    return drawing.render_svg(drawing, width, height, placement);
}

std::optional<Box> ink_box(const Drawing &drawing) {
    if (drawing.svg.empty())
        return painted_box(drawing.pixels);
    const Box &box = drawing.box;
    const double scale = measuring_size / std::max(box.width, box.height);
    const int width = static_cast<int>(box.width * scale);
    const int height = static_cast<int>(box.height * scale);
    // The negative offsets bring the box's own corner to pixel (0, 0); the return below undoes
    // both shift and scale.
    const std::optional<Box> ink = painted_box(
        render(drawing, width, height, Placement{scale, -box.left * scale, -box.top * scale}));
    if (!ink)
        return std::nullopt;
    return Box{box.left + ink->left / scale, box.top + ink->top / scale, ink->width / scale,
               ink->height / scale};
}

Placement fit_centred(const Box &box, int width, int height) {
    const double scale = std::min(width / box.width, height / box.height);
    // A 20 x 40 box with left 10 on a 40 x 40 canvas has scale 1 and x = 10 - 10 = 0, so it covers
    // columns 10 to 29.
    return Placement{scale, (width - box.width * scale) / 2 - box.left * scale,
                     (height - box.height * scale) / 2 - box.top * scale};
}

} // namespace artwork
