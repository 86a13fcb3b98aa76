#include "backends/backend.h"
#include "game/runtime_files.h"
#include "launch/command_line.h"
#include "launch/data_directory.h"
#include "platform/graphics.h"
#include "shell/program_sequence.h"

#include <cstdlib>

int main(int argc, char **argv) {
    platform::backend::install();
    const launch::Options options = launch::read_command_line(argc, argv);
    platform::set_driver_search_note(launch::enter_data_directory(
        options.data_dir, platform::backend::program_directory(), game::runtime_files()));
    platform::backend::set_window_options(options.window);
    // exit, not return: the same end here, and in the browser the only one
    // that ends the program once a wait has handed the page its thread (a
    // return from main resumed there goes nowhere).
    std::exit(shell::run_program());
}
