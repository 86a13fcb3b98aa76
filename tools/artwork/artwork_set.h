// The 32 artwork files of the game, made from the icon set: one full picture
// and one silhouette for each animal.
#pragma once

#include "bmp/bmp_writer.h"
#include "icon_set.h"

#include <string>
#include <vector>

namespace artwork {

struct ArtworkFile {
    std::string name;
    bmp::IndexedImage image;
};

// The picture's screen position leaves 340 x 380 pixels to the screen's
// bottom-right corner; the kangaroo's picture starts 50 pixels further right.
inline constexpr int picture_height = 380;

// The width of the full picture of the animal at this place in the game's order.
int picture_width(std::size_t animal);

// The sixteen pictures in the game's animal order, then the sixteen silhouettes.
std::vector<ArtworkFile> make_artwork_set(const IconSet &icons);

// One line per file: which icon it was made from and how it was changed.
std::vector<std::string> artwork_sources();

} // namespace artwork
