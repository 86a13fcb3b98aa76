// The 32 artwork files of the game, made from the icon set: one full picture
// and one silhouette for each animal.
#pragma once

#include "artwork_files.h"
#include "bmp_writer.h"
#include "icon_set.h"
#include "outline_contrast.h"
#include "pictures/animal.h"
#include "raster.h"
#include "silhouette_check.h"

#include <string>
#include <vector>

namespace artwork {

// What each of the sixteen pictures is made from, in the game's animal order:
// the drawing, through the subject finder, and the picture's size.
struct PictureSource {
    pictures::Animal animal;
    Drawing drawing;
    int width, height;
};
std::vector<PictureSource> picture_sources(const IconSet &icons);

// The sixteen pictures in the game's animal order, then the sixteen silhouettes.
std::vector<ArtworkFile> make_artwork_set(const IconSet &icons);

// What the silhouette check needs of the set made by make_artwork_set: each
// silhouette with the outline of its own picture.
std::vector<CheckedSilhouette> silhouettes_to_check(const IconSet &icons,
                                                    const std::vector<ArtworkFile> &files);

// The outline figures of the pictures made by make_artwork_set.
std::vector<OutlineFigures> outlines_to_check(const IconSet &icons,
                                              const std::vector<ArtworkFile> &files);

// One line per file: which icon it was made from and how it was changed.
std::vector<std::string> artwork_sources();

} // namespace artwork
