// The full picture of an animal: the icon trimmed to its art, scaled to fit
// the picture's size and centred on colour 0.
#pragma once

#include "bmp/bmp_writer.h"
#include "icon_set.h"

namespace artwork {

// Throws std::runtime_error for an icon that paints nothing.
bmp::IndexedImage make_picture(const Icon &icon, int width, int height);

} // namespace artwork
