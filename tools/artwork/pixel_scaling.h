// Pixels scaled and moved onto a canvas, smooth both ways: a canvas pixel is
// the average of the picture's pixels it covers when the picture is made
// smaller, interpolated between the nearest four when it is made larger.
// Outside the picture the canvas stays transparent. Whole numbers throughout
// after the weights are found, so that every machine (the browser's too)
// gives the same bytes.
#pragma once

#include "raster.h"

namespace artwork {

RgbaImage scale_pixels(const RgbaImage &picture, int width, int height, const Placement &placement);

} // namespace artwork
