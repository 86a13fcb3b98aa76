// The program's exit statuses, one table from which --help, the manual page's
// EXIT STATUS section and the README's list are written.
#pragma once

#include <string>

namespace launch {

struct ExitStatus {
    int status;
    const char *when; // a phrase, without a final full stop
};

// clang-format off
inline constexpr ExitStatus exit_statuses[] = {
    {0,   "after the last page"},
    {1,   "after ESC, closing the window, Ctrl+C (SIGINT) or SIGTERM, a lost display, or a "
          "picture too large for the memory"},
    {2,   "for a bad option or value"},
    {255, "when graphics cannot start (a line on standard error says why and where the files "
          "were looked for), also when SIGINT or SIGTERM ends the failed start's message box"},
};
// clang-format on

// The lines of --help: "Exit status:", then one row per status.
std::string exit_status_help();

// The manual page's EXIT STATUS section, in roff.
std::string exit_status_manual();

} // namespace launch
