// The names and sizes of an animal's two artwork files.
#pragma once

#include "bmp_writer.h"
#include "pictures/animal.h"

#include <string>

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

} // namespace artwork
