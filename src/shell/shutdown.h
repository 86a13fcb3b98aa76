// The two ways out of the program.
//
// quit_program is the platform's close handler (installed by graphics_start):
// the game's key loop reaches it on ESC through platform::close_program, so
// nothing below the shell includes this header.
#pragma once

namespace shell {

// ESC (and closing the window): silhouettes released, screen cleared,
// graphics left, exit status 1.
[[noreturn]] void quit_program();

// After the closing prompt: the same steps, returning to the caller.
void normal_end();

} // namespace shell
