// A program's options as one table, and the two texts written from it: the
// option lines of --help and the OPTIONS section of the manual page, so that
// the two never differ. The game and korvalembitrus-art each keep a table.
#pragma once

#include <span>
#include <string>

namespace platform {

// One row of an options table.
struct OptionHelp {
    char short_name;      // '\0': a long name only
    const char *name;     // the long name, without "--"
    const char *argument; // nullptr: the option takes no value
    const char *text;     // one sentence or two, without a final newline
};

// The option lines of --help: the words, then the text filled into lines of
// 79 columns, each continued under column 23.
std::string help_lines(std::span<const OptionHelp> table);

// The body of a build-time program: writes the manual page TEMPLATE to
// OUTPUT with the OPTIONS section written from the table in place of the
// template's marker line. usage: PROGRAM TEMPLATE OUTPUT; returns the exit
// status.
int write_manual_page(int argc, char **argv, std::span<const OptionHelp> table);

} // namespace platform
