// The preview: every animal's full picture and silhouette from a finished
// artwork directory, on the play field's black as the game shows them, one
// labelled cell per animal in the game's order, written as a PNG.
#pragma once

#include "game/animal_spaces.h"

#include <array>
#include <filesystem>

namespace user_art {

// yours: which animals' files came from the user, for the labels. Throws
// std::runtime_error when a file cannot be read or the sheet not written.
void write_contact_sheet(const std::filesystem::path &artwork_directory,
                         const std::array<bool, game::animal_count> &yours,
                         const std::filesystem::path &sheet);

} // namespace user_art
