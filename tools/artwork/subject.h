// Telling the animal in a drawing from its background, for the pictures and
// the silhouettes alike. A drawing with transparency shows the animal where
// it is painted. An opaque one shows it where it differs from the colour of
// the picture's border: the background is that colour, flood-filled inward
// from the edges, with a tolerance for the noise of photographs and
// compression.
#pragma once

#include "raster.h"

#include <optional>
#include <string>

namespace artwork {

// Up to this far from the border colour on each of red, green and blue
// (0..255) counts as background.
inline constexpr int background_tolerance = 48;

struct Subject {
    std::optional<Drawing> drawing; // the animal alone, when it can be told apart
    std::string why_not;            // otherwise: why not, for the user
};

// Both tools make a picture and a silhouette from what this finds.
Subject find_subject(const Drawing &drawing);

} // namespace artwork
