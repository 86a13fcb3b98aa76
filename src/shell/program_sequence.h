// The one fixed run of the program, from the title to the normal end.
#pragma once

namespace shell {

// Returns the exit status of the normal end; ESC ends the process on the spot.
int run_program();

} // namespace shell
