// The one fatal exit: for a condition the program cannot go on from and that
// the game itself has no way of showing.
#pragma once

namespace platform {

// The warning line on standard error, then graphics left and the process
// ended with status 1.
[[noreturn]] void fatal_exit(const char *format, ...) __attribute__((format(printf, 1, 2)));

} // namespace platform
