// Making a user's picture, once read, into the game's picture and silhouette
// of an animal: trimmed, fitted, dithered, and the silhouette from the
// transparency or the background, with the warnings it calls for. Pixels
// in and indexed images out; no decoder, so that any reader of pictures can
// hand pixels over.
#pragma once

#include "bmp_writer.h"
#include "game/animal_spaces.h"
#include "picture_warnings.h"
#include "raster.h"

#include <optional>
#include <string>
#include <vector>

namespace user_art {

struct MadePicture {
    bmp::IndexedImage picture;
    std::optional<bmp::IndexedImage> silhouette;
    std::string why_no_silhouette; // when there is no silhouette
    std::vector<PictureWarning> warnings;
};

// From the animal that the subject finder tells from its background, with
// what a teacher should be warned of. Throws std::runtime_error for a
// picture that paints nothing.
MadePicture artwork_from_picture(const artwork::Drawing &drawing, game::Animal animal);

} // namespace user_art
