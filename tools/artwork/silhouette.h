// The silhouette of an animal: its drawing as one solid colour (15) on colour 0,
// scaled to fit 40 x 40 pixels and centred, with the small dark features
// enclosed by the body (eyes, nose, mouth) cut out so that faces read.
#pragma once

#include "bmp_writer.h"
#include "raster.h"

namespace artwork {

inline constexpr int silhouette_size = 40;
inline constexpr std::uint8_t silhouette_colour = 15;

// Throws std::runtime_error for a drawing that paints nothing.
bmp::IndexedImage make_silhouette(const Drawing &drawing);

} // namespace artwork
