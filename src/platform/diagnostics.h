// The program's own lines on standard error, each under the program's name:
// a warning that lets the program go on, and the one fatal exit.
#pragma once

namespace platform {

// "korvalembitrus: " and the formatted line, on standard error.
void warn(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The warning, then graphics left and the process ended with status 1: for a
// condition the program cannot go on from and that the game itself has no
// way of showing.
[[noreturn]] void fatal_exit(const char *format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform
