// The 32 artwork files of the game, made from the icon set: one full picture
// and one silhouette for each animal.
#pragma once

#include "bmp_writer.h"
#include "icon_set.h"
#include "pictures/animal.h"
#include "raster.h"
#include "silhouette_check.h"

#include <string>
#include <vector>

namespace artwork {

struct ArtworkFile {
    std::string name;
    bmp::IndexedImage image;
};

// The animal's two files, named as the game's tables name them.
const char *picture_file(pictures::Animal animal);
const char *silhouette_file(pictures::Animal animal);
// The size of the animal's full picture, which fills the screen from the
// picture's place in the game's table.
int picture_width(pictures::Animal animal);
int picture_height(pictures::Animal animal);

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

// One line per file: which icon it was made from and how it was changed.
std::vector<std::string> artwork_sources();

} // namespace artwork
