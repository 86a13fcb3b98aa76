/*
 * Makes the picture in a fixed order: trim and render, lift the outline, then quantise. The lift
 * needs full colours to work on, so it must come before the palette is applied.
 */
#include "picture.h"

#include "outline_contrast.h"
#include "quantiser.h"
#include "raster.h"

#include <stdexcept>

namespace artwork {

RgbaImage picture_source(const Drawing &drawing, int width, int height) {
    const std::optional<Box> art = ink_box(drawing);
    if (!art)
        throw std::runtime_error("nothing is painted in it");
    return render(drawing, width, height, fit_centred(*art, width, height));
}

bmp::IndexedImage make_picture(const Drawing &drawing, int width, int height) {
    return quantise(outline_lifted(picture_source(drawing, width, height)));
}

} // namespace artwork
