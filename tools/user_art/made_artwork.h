// The artwork made from a user's pictures, as korvalembitrus-art and the
// browser's panel hand it on: to the artwork directory, the credits and the
// preview sheet.
#pragma once

#include "artwork_files.h"
#include "game/animal_spaces.h"

#include <map>
#include <string>
#include <vector>

namespace user_art {

struct UserArtwork {
    std::vector<artwork::ArtworkFile> files; // made from the user's pictures
    std::vector<std::string> notes;          // for the user: what could not be made, and why
    std::vector<std::string> problems;       // the pictures refused, one line each
    std::vector<std::string> credits;        // one line per animal from the user
    // The warnings' short forms, for the preview sheet.
    std::map<game::Animal, std::vector<std::string>> sheet_warnings;
};

} // namespace user_art
