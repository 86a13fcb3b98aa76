// The full picture of an animal: the drawing trimmed to its art, scaled to
// fit the picture's size and centred on colour 0.
#pragma once

#include "bmp_writer.h"
#include "raster.h"

namespace artwork {

// The drawing trimmed, scaled and centred, in full colour: what the picture
// is quantised from. Throws std::runtime_error for a drawing that paints nothing.
RgbaImage picture_source(const Drawing &drawing, int width, int height);

// The source with its outline lifted to show on black (outline_contrast.h),
// quantised. Throws std::runtime_error for a drawing that paints nothing.
bmp::IndexedImage make_picture(const Drawing &drawing, int width, int height);

} // namespace artwork
