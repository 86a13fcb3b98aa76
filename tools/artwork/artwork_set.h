// The 32 artwork files of the game, made from the icon set: one full picture
// and one silhouette for each animal.
#pragma once

#include "artwork_files.h"
#include "bmp/bmp_writer.h"
#include "icon_set.h"
#include "pictures/animal.h"

#include <string>
#include <vector>

namespace artwork {

// The sixteen pictures in the game's animal order, then the sixteen silhouettes.
std::vector<ArtworkFile> make_artwork_set(const IconSet &icons);

// One line per file: which icon it was made from and how it was changed.
std::vector<std::string> artwork_sources();

} // namespace artwork
