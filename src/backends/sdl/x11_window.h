// What the window needs from the X display beneath SDL: fullscreen where no
// window manager carries it out, and a clean end when the display goes away.
#pragma once

struct SDL_Window;

namespace platform::x11 {

// From now on a lost connection to the X display (the server gone) ends the
// process at once, with one line on standard error and status 1. Does
// nothing on other displays.
void end_on_lost_display(SDL_Window *window);

// After SDL switched the window to or from fullscreen. A window manager
// does what SDL asks of it; without one nobody would, and the window kept
// its size while SDL drew for the new one. The window then gets, from us,
// the size SDL draws for: the whole display, or its own size again, centred.
void follow_fullscreen(SDL_Window *window);

} // namespace platform::x11
