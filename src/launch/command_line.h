// The game's command line. Without options the game starts as it always did.
#pragma once

#include "backends/backend.h"

#include <string>

namespace launch {

inline constexpr int min_scale = 1;
inline constexpr int max_scale = 8;

struct Options {
    platform::backend::WindowOptions window;
    std::string data_dir; // empty: the game looks for its files itself
};

// --help and --version print to standard output and exit with status 0. A bad
// option or value prints one line naming it and the usage to standard error
// and exits with status 2.
Options read_command_line(int argc, char **argv);

} // namespace launch
