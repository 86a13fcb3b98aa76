// Build-time program: writes the game's manual page from its template, with
// the OPTIONS and EXIT STATUS sections made from the tables that --help
// prints.
// usage: options_manual TEMPLATE OUTPUT
#include "command_line.h"
#include "exit_statuses.h"
#include "platform/option_help.h"

int main(int argc, char **argv) {
    const platform::ManualSection exit_status = {
        ".\\\" EXIT STATUS: written here by the build from the table that --help prints",
        launch::exit_status_manual()};
    return platform::write_manual_page(argc, argv, launch::option_help(), {&exit_status, 1});
}
