// Build-time program: writes the game's manual page from its template, with
// the OPTIONS section made from the table that --help prints.
// usage: options_manual TEMPLATE OUTPUT
#include "command_line.h"
#include "platform/option_help.h"

int main(int argc, char **argv) {
    return platform::write_manual_page(argc, argv, launch::option_help());
}
