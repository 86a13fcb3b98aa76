// What a display backend provides: a place to show the screen, key codes and
// time. One implementation is linked into each program (sdl for the game,
// headless for the tests).
#pragma once

#include "screen.h"

#include <string>

namespace platform::backend {

// Opens the display. On failure returns false and says why in `why`.
bool open(std::string &why);
void close();

// Shows the screen as it is now.
void present(const Screen &s);

enum class Wake { input, timeout, close_request };

// Blocks until key codes have been queued (console key queue), the window is
// asked to close, or timeout_ms have passed (-1: no timeout). Uses no CPU
// while it waits.
Wake wait(int timeout_ms);

// Milliseconds on a monotonic clock.
long long now_ms();

} // namespace platform::backend
