// The silhouette of an animal: its drawing as one solid colour (15) on colour 0,
// scaled to fit 40 x 40 pixels and centred, with the small dark features
// enclosed by the body (eyes, nose, mouth) and the inner outlines between
// dark and light parts cut out, so that faces and bodies read; a cut is made
// only where the silhouette stays one piece.
#pragma once

#include "bmp_writer.h"
#include "pixel_mask.h"
#include "raster.h"

namespace artwork {

inline constexpr int silhouette_size = 40;
inline constexpr std::uint8_t silhouette_colour = 15;

// Throws std::runtime_error for a drawing that paints nothing.
bmp::IndexedImage make_silhouette(const Drawing &drawing);

// The drawing's outline, before any cut: the 40 x 40 pixels that it paints
// at least half of, scaled and placed as its silhouette would be.
Mask outline_of(const Drawing &drawing);

} // namespace artwork
