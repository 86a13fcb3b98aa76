// The 32 artwork files of the game, made from the icon set: one full picture
// and one silhouette for each animal.
#pragma once

#include "bmp_writer.h"
#include "icon_set.h"
#include "pictures/animal.h"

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

// The sixteen pictures in the game's animal order, then the sixteen silhouettes.
std::vector<ArtworkFile> make_artwork_set(const IconSet &icons);

// One line per file: which icon it was made from and how it was changed.
std::vector<std::string> artwork_sources();

} // namespace artwork
