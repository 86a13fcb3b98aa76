#include "backends/start_services.h"
#include "game/runtime_files.h"
#include "launch/command_line.h"
#include "launch/data_directory.h"
#include "launch/settings.h"
#include "platform/backend.h"
#include "platform/diagnostics.h"
#include "platform/graphics.h"
#include "shell/program_sequence.h"

#include <cstdlib>

namespace {

std::filesystem::path settings_file;
launch::Settings remembered;

// At every exit the program chooses: the window as the player left it.
void remember_window() {
    launch::write_settings(
        settings_file,
        launch::settings_text(remembered.lines, platform::backend::window_options()));
}

// The remembered settings, with what the command line asks on top.
platform::backend::WindowOptions window_for(const launch::Options &options) {
    if (options.remember)
        settings_file = launch::settings_file();
    if (!settings_file.empty()) {
        remembered = launch::read_settings(settings_file);
        if (remembered.replaceable)
            std::atexit(remember_window);
    }
    platform::backend::WindowOptions window = remembered.window;
    window.fullscreen = options.fullscreen.value_or(window.fullscreen);
    window.scale = options.scale.value_or(window.scale);
    window.hold_to_quit = options.hold_to_quit.value_or(window.hold_to_quit);
    window.read_aloud = options.read_aloud.value_or(window.read_aloud);
    return window;
}

} // namespace

int main(int argc, char **argv) {
    platform::backend::install();
    const launch::Options options = launch::read_command_line(argc, argv);
    platform::show_start_failures_with(platform::backend::show_start_failure);
    platform::set_driver_search_note(launch::enter_data_directory(
        options.data_dir, platform::backend::program_directory(), game::runtime_files()));
    platform::backend::set_window_options(window_for(options));
    // exit, not return: the same end here, and in the browser the only one
    // that ends the program once a wait has handed the page its thread (a
    // return from main resumed there goes nowhere).
    std::exit(shell::run_program());
}
