// The game's command line. Without options the game starts as it always did.
#pragma once

#include "platform/option_help.h"

#include <optional>
#include <span>
#include <string>

namespace launch {

inline constexpr int min_scale = 1;
inline constexpr int max_scale = 8;

// What the command line asks for; an option not given leaves its field
// empty, for the remembered settings to fill.
struct Options {
    std::optional<bool> fullscreen;
    std::optional<int> scale; // 0: as large as fits ("--scale auto")
    std::string data_dir;     // empty: the game looks for its files itself
    bool remember = true;     // false: the settings file is neither read nor written
    std::optional<bool> hold_to_quit;
    std::optional<bool> read_aloud;
};

// --help and --version print to standard output and exit with status 0, or 1
// when standard output cannot be written. A bad option or value prints one
// line naming it and the usage to standard error and exits with status 2.
Options read_command_line(int argc, char **argv);

// The options table, from which both --help and the manual page's OPTIONS
// section are written.
using platform::OptionHelp;
std::span<const OptionHelp> option_help();

} // namespace launch
