/*
 * Renders the table of statuses as plain lines for the help and as roff for the manual page, so
 * both follow a changed row.
 */
#include "exit_statuses.h"

#include "platform/option_help.h"

#include <cctype>

namespace launch {

std::string exit_status_help() {
    std::string text = "Exit status:\n";
    for (const ExitStatus &row : exit_statuses) {
        std::string start = "  " + std::to_string(row.status);
        // "  255" is padded from 5 characters to 8, the indent also given to filled_lines.
        start.resize(8, ' ');
        text += platform::filled_lines(start, row.when, 8);
    }
    return text;
}

std::string exit_status_manual() {
    std::string section;
    for (const ExitStatus &row : exit_statuses) {
        std::string when = row.when;
        when[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(when[0])));
        section += ".TP\n.B " + std::to_string(row.status) + "\n" + platform::roff(when) + ".\n";
    }
    return section;
}

} // namespace launch
