#include "picture.h"

#include "checker_quantiser.h"
#include "raster.h"

#include <stdexcept>

namespace artwork {

bmp::IndexedImage make_picture(const Icon &icon, int width, int height) {
    const std::optional<Box> art = ink_box(icon);
    if (!art)
        throw std::runtime_error("the icon paints nothing");
    return quantise(render_icon(icon, width, height, fit_centred(*art, width, height)));
}

} // namespace artwork
