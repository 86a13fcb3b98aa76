// A user's picture, made into the animal's artwork (picture_artwork.h),
// taken into the set with its line in CREDITS: what korvalembitrus-art does
// with each picture it reads, and the browser's panel with each picture the
// browser decodes; and that line read back, when the panel loads a saved set.
#pragma once

#include "game/animal_spaces.h"
#include "made_artwork.h"
#include "picture_artwork.h"

#include <optional>
#include <string>

namespace user_art {

// Adds the made files to the artwork, with the credit line that names
// `file`, the picture's warnings and, without a silhouette, the note that
// says why.
void add_to_artwork(UserArtwork &artwork, game::Animal animal, const std::string &file,
                    MadePicture made);

// The name of the file that the credit line for the animal names, as
// add_to_artwork writes it into CREDITS, and whether the silhouette came
// from it too; empty when the credits have no such line.
struct CreditedPicture {
    std::string file_name;
    bool with_silhouette;
};
std::optional<CreditedPicture> credited_picture(const std::string &credits, game::Animal animal);

} // namespace user_art
