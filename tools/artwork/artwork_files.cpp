#include "artwork_files.h"

#include "game/animal_spaces.h"
#include "pictures/silhouette_files.h"

namespace artwork {
namespace {

using game::Animal;

// Every picture ends left of column 490 and on the bottom row: a picture
// placed further right (the kangaroo's) is narrower by as much.
constexpr int pictures_end_x = 490, pictures_end_y = 480;

} // namespace

const char *picture_file(Animal animal) {
    return game::space_of(animal).picture_file;
}

int picture_width(Animal animal) {
    return pictures_end_x - game::space_of(animal).picture_x;
}

int picture_height(Animal animal) {
    return pictures_end_y - game::space_of(animal).picture_y;
}

const char *silhouette_file(Animal animal) {
    return pictures::silhouette_file_of(animal).file;
}

} // namespace artwork
