// Drawing an SVG document with librsvg: the one part of the rendering that
// needs it. Pixels are drawn without it (raster.cpp), so that a build that
// is handed pixels, such as the browser's, can do without librsvg.
#pragma once

#include "raster.h"

#include <cairo.h>

namespace artwork {

// The drawing's SVG document with its box at the placement. Throws
// std::runtime_error when librsvg rejects the document.
void render_svg(const Drawing &drawing, cairo_t *context, const Placement &placement);

} // namespace artwork
