// Into graphics mode.
#pragma once

namespace shell {

// initgraph with DETECT and the current directory; its outcome is not
// tested: a failed start ends the program at the first drawing operation.
// Closing the window from then on takes the quit path.
void graphics_start();

} // namespace shell
