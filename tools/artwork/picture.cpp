#include "picture.h"

#include "checker_quantiser.h"
#include "raster.h"

#include <stdexcept>

namespace artwork {

bmp::IndexedImage make_picture(const Drawing &drawing, int width, int height) {
    const std::optional<Box> art = ink_box(drawing);
    if (!art)
        throw std::runtime_error("nothing is painted in it");
    return quantise(render(drawing, width, height, fit_centred(*art, width, height)));
}

} // namespace artwork
