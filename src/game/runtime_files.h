// Every file the game reads at run time, by name.
#pragma once

#include <string>
#include <vector>

namespace game {

// The display driver and font files, the sixteen silhouettes and the sixteen
// pictures.
std::vector<std::string> runtime_files();

} // namespace game
