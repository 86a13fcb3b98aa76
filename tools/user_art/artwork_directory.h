// A complete artwork directory for the game: the game's own files, the
// user's pictures and silhouettes over their namesakes, and CREDITS saying
// which are whose. korvalembitrus-art writes it into its staging directory,
// the browser's panel into its own file system.
#pragma once

#include "made_artwork.h"

#include <filesystem>
#include <string>
#include <vector>

namespace user_art {

// Every file the game reads at run time, and CREDITS.
std::vector<std::string> game_data_files();

// CREDITS: a line for each animal of the user's, then the game's own credits.
// `source` says where the pictures came from.
std::string credits_text(const UserArtwork &made, const std::string &source,
                         const std::string &built_in_credits);

// Writes the directory from the game's data in `data`. Throws
// std::runtime_error when a file cannot be read or written.
void write_artwork_directory(const std::filesystem::path &data,
                             const std::filesystem::path &directory, const UserArtwork &made,
                             const std::string &source);

} // namespace user_art
