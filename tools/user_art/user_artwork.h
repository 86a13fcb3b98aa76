// The artwork made from a user's pictures: which files in the source
// directory show which animal, and the pictures and silhouettes made from them.
#pragma once

#include "artwork_files.h"
#include "game/animal_spaces.h"

#include <filesystem>
#include <string>
#include <vector>

namespace user_art {

struct SourcePicture {
    game::Animal animal;
    std::filesystem::path file;
};

// The pictures in the directory, at most one per animal, in the game's
// animal order. Hidden files and directories are passed over, and so are
// files of other kinds, each with a line in `notes`. Throws std::runtime_error
// naming the file for a name that is no animal's (with the nearest that is)
// and for a second picture of one animal.
std::vector<SourcePicture> find_source_pictures(const std::filesystem::path &directory,
                                                std::vector<std::string> &notes);

struct UserArtwork {
    std::vector<artwork::ArtworkFile> files; // made from the user's pictures
    std::vector<std::string> notes;          // for the user: what could not be made, and why
    std::vector<std::string> credits;        // one line per animal from the user
};

// Throws std::runtime_error with a one-line message naming the file when a
// picture cannot be used at all. A picture whose subject cannot be told
// from its background still makes the full picture; its silhouette stays
// the built-in one, with a note.
UserArtwork make_user_artwork(const std::vector<SourcePicture> &sources);

} // namespace user_art
