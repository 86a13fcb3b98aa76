// The console and run-time operations the program calls.
#pragma once

#include <cstdint>

namespace platform {

// One key code 0..255, no echo; a key without a character gives 0 and then
// its scan code at the next call.
int getch();
// Whether the program is in getch's wait now: what a backend's wait is
// called from when it is true, not from a pause.
bool waiting_for_key();
// Returns after ms milliseconds; keys pressed meanwhile stay queued.
void delay(unsigned ms);
// Free conventional memory beyond the data segment, as a DOS PC of the
// original's day reported it.
std::uint32_t farcoreleft();

// What happens when the player closes the window, or the game ends early on
// ESC: a handler that ends the program. The shell installs its quit path;
// until then the program leaves graphics and exits with status 1.
void set_close_handler(void (*handler)());
// Ends the program through the close handler. Called by: the waits, when the
// window is asked to close; the game's key loop on ESC.
[[noreturn]] void close_program();

} // namespace platform
