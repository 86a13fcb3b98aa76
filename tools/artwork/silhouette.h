// The silhouette of an animal: its icon as one solid colour (15) on colour 0,
// scaled to fit 40 x 40 pixels and centred, with the small dark features
// enclosed by the body (eyes, nose, mouth) cut out so that faces read.
#pragma once

#include "bmp/bmp_writer.h"
#include "icon_set.h"

namespace artwork {

inline constexpr int silhouette_size = 40;
inline constexpr std::uint8_t silhouette_colour = 15;

// Throws std::runtime_error for an icon that paints nothing.
bmp::IndexedImage make_silhouette(const Icon &icon);

} // namespace artwork
