// A program's options as one table, and the two texts written from it: the
// option lines of --help and the OPTIONS section of the manual page, so that
// the two never differ. The game and korvalembitrus-art each keep a table.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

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

// `text` filled into lines of 79 columns after `start`, each continued under
// the column `continued`.
std::string filled_lines(std::string start, std::string_view text, std::size_t continued);

// Text as roff shows it: a hyphen stays a hyphen, a backslash is itself.
std::string roff(const std::string &text);

// A section of a manual page written by the build in place of its marker line.
struct ManualSection {
    const char *marker;
    std::string text;
};

// The body of a build-time program: writes the manual page TEMPLATE to
// OUTPUT with the OPTIONS section written from the table in place of the
// template's marker line, and each of `more` in place of its own.
// usage: PROGRAM TEMPLATE OUTPUT; returns the exit status.
int write_manual_page(int argc, char **argv, std::span<const OptionHelp> table,
                      std::span<const ManualSection> more = {});

} // namespace platform
