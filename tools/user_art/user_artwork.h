// The artwork made from a user's pictures: which files in the source
// directory show which animal, and the pictures and silhouettes made from them.
#pragma once

#include "game/animal_spaces.h"
#include "isolated_run.h"
#include "made_artwork.h"

#include <filesystem>
#include <string>
#include <vector>

namespace user_art {

struct SourcePicture {
    game::Animal animal;
    std::filesystem::path file;
};

struct SourcePictures {
    std::vector<SourcePicture> pictures; // at most one per animal, in the game's animal order
    std::vector<std::string> notes;      // for the user: files passed over
    std::vector<std::string> problems;   // one line each, naming the file
};

// The pictures in the directory. Hidden files and directories are passed
// over, and so are files of other kinds, each with a line in `notes`. A name
// that is no animal's (with the nearest that is, if one is near), a second
// picture of one animal, and a directory with no picture at all are problems;
// the files passed over in a directory without a picture are problems too.
SourcePictures find_source_pictures(const std::filesystem::path &directory);

// What a picture may take while it is read and made into artwork: a 50
// megapixel photograph needs about 800 MB, and 4 s.
inline constexpr Limits picture_limits{2048u << 20, 60};

// The picture read and made into artwork in a child process of its own,
// within `limits`; its answer is read with read_answer (picture_answer.h).
Isolated read_source_picture(const SourcePicture &source, const Limits &limits);

// Each picture is read in a child process of its own, within `limits`. A
// picture that cannot be used at all is a problem naming the file. A picture
// whose subject cannot be told from its background still makes the full
// picture; its silhouette stays the built-in one, with a note.
UserArtwork make_user_artwork(const std::vector<SourcePicture> &sources,
                              const Limits &limits = picture_limits);

} // namespace user_art
