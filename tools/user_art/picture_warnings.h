// What a teacher should know about a picture that was used: each warning
// says what will look wrong in the game and what to give instead. One line
// each on standard error, and a short form on the preview sheet.
#pragma once

#include "bmp_writer.h"
#include "raster.h"

#include <optional>
#include <string>
#include <vector>

namespace user_art {

// A silhouette filling more of its 41 x 41 block than this (per cent), or
// this much of the rectangle round it (a picture not square), has no
// background around it.
inline constexpr int fullest_silhouette_percent = 85;
inline constexpr int fullest_rectangle_percent = 97;
// A picture smaller than this on its longer side is enlarged into a blur.
inline constexpr int least_sharp_side = 64;
// A picture counts as too dark when more than this share (per cent) of what
// it paints is darker than this luma (0..255): on the game's black screen it
// shows as black.
inline constexpr int darkest_visible_luma = 40;
inline constexpr int most_dark_percent = 50;

struct PictureWarning {
    std::string sheet; // a few words for the preview sheet
    std::string line;  // the whole warning, for standard error
};

// source: the picture as read; subject: the animal found in it, when one
// was; silhouette: the silhouette made from it, when one was.
std::vector<PictureWarning> picture_warnings(const artwork::Drawing &source,
                                             const std::optional<artwork::Drawing> &subject,
                                             const std::optional<bmp::IndexedImage> &silhouette);

} // namespace user_art
