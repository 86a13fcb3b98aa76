// Telling the animal in a drawing from its background, for the pictures and
// the silhouettes alike. A drawing with transparency shows the animal where
// it is painted. An opaque one (a photograph, a scan, an SVG document with a
// background rectangle) shows it where the background does not reach: the
// background is grown inward from the picture's border, pixel by pixel, for
// as long as each step is a small one in colour, so that it follows a
// shaded backdrop but stops at the animal's outline, even where the animal
// is as white as the paper it stands on.
#pragma once

#include "raster.h"

#include <optional>
#include <string>

namespace artwork {

// An SVG document that paints its whole box (a background rectangle) is
// rendered this many pixels on its longer side and then treated as pixels.
inline constexpr int opaque_svg_size = 1024;

struct Subject {
    std::optional<Drawing> drawing; // the animal alone, when it can be told apart
    std::string why_not;            // otherwise: why not, for the user
};

// Both tools make a picture and a silhouette from what this finds.
Subject find_subject(const Drawing &drawing);

} // namespace artwork
