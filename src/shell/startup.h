// Into graphics mode and out of it again.
#pragma once

namespace shell {

// initgraph with DETECT and the current directory; its outcome is not
// tested: a failed start ends the program at the first drawing operation.
void graphics_start();

// ESC (and closing the window): silhouettes released, screen cleared,
// graphics left, exit status 1.
[[noreturn]] void quit_program();

// After the closing prompt: the same steps, returning to the caller.
void normal_end();

} // namespace shell
