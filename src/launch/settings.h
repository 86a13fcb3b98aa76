// The window settings kept from one start to the next: whether the game was
// last left in fullscreen, the scale last asked for, and whether ESC must be
// held to quit (its line only once asked for). A few key=value
// lines in $XDG_CONFIG_HOME/korvalembitrus/settings.ini (~/.config when that
// is not set); lines the game does not know are kept as they are.
#pragma once

#include "backends/start_services.h"

#include <filesystem>
#include <string>
#include <vector>

namespace launch {

// Where the settings are kept; empty when neither XDG_CONFIG_HOME nor HOME
// names a directory.
std::filesystem::path settings_file();

struct Settings {
    platform::backend::WindowOptions window; // the defaults when the file is missing or bad
    std::vector<std::string> lines;          // the file as read, to be kept on writing
    bool replaceable = true; // false: a file that cannot be read is not ours to replace
};

// A missing file gives the defaults. A file that cannot be read, is not
// text, or holds a line that is neither key=value nor a comment, or a known
// key with a value it cannot take, gives one line on standard error and the
// defaults; the game starts either way. A file of bad text is replaced at
// the next write; one that cannot be read is left as it is.
Settings read_settings(const std::filesystem::path &file);

// The file's text with `window` in it: the lines read, their known keys set,
// the missing ones added.
std::string settings_text(const std::vector<std::string> &lines,
                          const platform::backend::WindowOptions &window);

// Writes `text` into `file` whole or not at all (a new file renamed over the
// old one), making its directory. A file that already holds the text, or has
// no write permission, is left alone; a failure gives one line on standard
// error.
void write_settings(const std::filesystem::path &file, const std::string &text);

} // namespace launch
