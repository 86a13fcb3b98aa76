// The game's own data files, which the command copies for every animal
// without a picture of the user's: beside an installed command in
// ../share/games/korvalembitrus, or in the build's game directory.
#pragma once

#include "artwork_directory.h"

#include <filesystem>
#include <string>
#include <vector>

namespace user_art {

// The first place that holds them all. Throws std::runtime_error naming
// the places looked in when none does.
std::filesystem::path find_game_data();

} // namespace user_art
