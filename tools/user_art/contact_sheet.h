// The preview: every animal's full picture and silhouette from a finished
// artwork directory, on the play field's black as the game shows them, one
// labelled cell per animal in the game's order, written as a PNG.
#pragma once

#include "game/animal_spaces.h"

#include <filesystem>
#include <set>
#include <string>

namespace user_art {

// yours: the names of the files made from the user's pictures, for the
// labels. Throws std::runtime_error when a file cannot be read or the sheet
// not written.
void write_contact_sheet(const std::filesystem::path &artwork_directory,
                         const std::set<std::string> &yours, const std::filesystem::path &sheet);

} // namespace user_art
