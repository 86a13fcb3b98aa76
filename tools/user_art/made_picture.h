// A user's picture made into the animal's artwork: what korvalembitrus-art
// does with each picture it reads, and the browser's panel with each picture
// the browser decodes.
#pragma once

#include "bmp/bmp_writer.h"
#include "game/animal_spaces.h"
#include "raster.h"
#include "user_artwork.h"

#include <optional>
#include <string>

namespace user_art {

struct MadePicture {
    bmp::IndexedImage picture;
    std::optional<bmp::IndexedImage> silhouette;
    std::string why_no_silhouette; // when there is no silhouette
};

// The picture trimmed, fitted and dithered at the animal's size, and its
// silhouette when the subject can be told from the background. Throws
// std::runtime_error for a drawing that paints nothing.
MadePicture made_from(const artwork::Drawing &drawing, game::Animal animal);

// Adds the made files to the artwork, with the credit line that names
// `file` and, without a silhouette, the note that says why.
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
