// The reference the quantiser is measured against: ImageMagick's own
// reduction to the game's 16 colours, by -remap onto the palette, run as
// Debian's convert program on files in a scratch directory.
#pragma once

#include "raster.h"

#include <filesystem>

namespace measures {

enum class Dither {
    ordered,         // -ordered-dither o4x4,4 onto the 64 EGA colours, then -remap
    floyd_steinberg, // -dither FloydSteinberg -remap
};

// The source laid over black, reduced. Throws std::runtime_error when the
// program fails.
artwork::RgbaImage imagemagick_remap(const artwork::RgbaImage &source, Dither dither,
                                     const std::filesystem::path &scratch);

} // namespace measures
