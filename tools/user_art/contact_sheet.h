// The preview: every animal's full picture and silhouette from a finished
// artwork directory, on the play field's black as the game shows them, one
// labelled cell per animal in the game's order, written as a PNG.
#pragma once

#include "game/animal_spaces.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace user_art {

// yours: the names of the files made from the user's pictures, for the
// labels; warnings: the short forms of each animal's warnings, written beside
// its silhouette. Throws std::runtime_error when a file cannot be read or the
// sheet not written.
void write_contact_sheet(const std::filesystem::path &artwork_directory,
                         const std::set<std::string> &yours,
                         const std::map<game::Animal, std::vector<std::string>> &warnings,
                         const std::filesystem::path &sheet);

} // namespace user_art
