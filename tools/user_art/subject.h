// Telling the animal in a picture from its background. A picture with
// transparency shows the animal where it is painted. An opaque one shows it
// where it differs from the colour of the picture's border: the background
// is that colour, flood-filled inward from the edges, with a tolerance for
// the noise of photographs and compression.
#pragma once

#include "raster.h"

#include <string>

namespace user_art {

// Up to this far from the border colour on each of red, green and blue
// (0..255) counts as background.
inline constexpr int background_tolerance = 48;

struct Subject {
    bool found;
    artwork::RgbaImage image; // the picture with its background cleared, when found
    std::string why_not;      // when not found: why the subject cannot be told apart
};

Subject find_subject(const artwork::RgbaImage &picture);

} // namespace user_art
