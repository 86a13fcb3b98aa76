// The two ways out of the program.
//
// quit_program is the one call that goes back up the layers: the game's key
// loop ends the program through it on ESC. Nothing else below the shell
// includes this header.
#pragma once

namespace shell {

// ESC (and closing the window): silhouettes released, screen cleared,
// graphics left, exit status 1.
[[noreturn]] void quit_program();

// After the closing prompt: the same steps, returning to the caller.
void normal_end();

} // namespace shell
