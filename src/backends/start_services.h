// The three start-up services the real program's start asks of its backend,
// beside the platform's seam: only the sdl and web backends define them, and
// only the real program's main (and the settings it remembers) uses them.
// The headless backend defines none: a program on it that called one would
// not link.
#pragma once

#include <filesystem>
#include <string>

namespace platform::backend {

// The first start-up service: what the command line asks of the window. Only
// the real window reads it.
struct WindowOptions {
    bool fullscreen = false;
    // 0: the window is the largest whole multiple of the screen that fits the
    // desktop, and fullscreen fills the screen's height. N: the window is N
    // times the screen, and fullscreen shows whole multiples only, N at most.
    int scale = 0;
    // A classroom's lock: the keyboard's ESC ends the game only when held as
    // long as a gamepad's Start (input_timing::escape_hold_ms). Off: ESC at
    // once, as the original.
    bool hold_to_quit = false;
    // Read aloud through speech-dispatcher, where its server runs.
    bool read_aloud = false;
};
// Takes effect when the display is opened. Called by: the real program's
// main, after the command line.
void set_window_options(const WindowOptions &options);

// The window as it is now: fullscreen as the player last left it (Alt+Enter),
// the scale as asked for. Called by: the real program's main, at exit, to
// remember them.
WindowOptions window_options();

// The second start-up service: the directory that holds the program, for
// finding its installed data files; empty where the backend cannot tell.
// Called by: the real program's main, which hands it to the data directory's
// search.
std::filesystem::path program_directory();

// The third start-up service: why graphics could not start, shown where a
// player sees it although nobody reads standard error (a message box), when
// standard error is not a terminal and a display can be reached at all.
// Called by: platform::report_start_failure, which the real program's main
// hands it to.
void show_start_failure(const std::string &why);

} // namespace platform::backend
