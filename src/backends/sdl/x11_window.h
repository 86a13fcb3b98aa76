// What the window needs from the X display beneath SDL: fullscreen where no
// window manager carries it out, and errors and a lost display that end
// nothing the program did not choose to end.
#pragma once

struct SDL_Window;

namespace platform::x11 {

// From now on an X error never ends the process. Xlib's own handler would
// print a dump and exit with 1, turning a normal end into a failure: an
// error about a window the program has destroyed, or any error once the
// window is closing, is taken in silence (a wake-up SDL sends on its second
// connection after the window is gone, answered when SDL closes that
// connection), and any other is one line on standard error. Called before
// SDL's video starts: SDL keeps the handler it finds, calls it from its own,
// and puts it back before it closes its connections.
void handle_errors();

// From now on a lost connection to the X display (the server gone) ends the
// process at once, with one line on standard error and status 1. Does
// nothing on other displays.
void watch_display(SDL_Window *window);

// The render picture (0 for none) that draws into the window from now on,
// and the error code of a picture that is gone: an error about it once
// another client destroyed the window is the window's loss, as an error
// about the window itself is.
void drawn_through(unsigned long picture, int bad_picture_code);

// Before SDL destroys the window: errors from now on are the shutdown's.
void window_closing(SDL_Window *window);

// Whether another client destroyed the game's window. The game then ends as
// if the window had been closed (one line on standard error says so), and
// SDL must not destroy the window or leave its video: it would wait for ever
// for the window's unmapping.
bool window_lost();

// After SDL switched the window to or from fullscreen. A window manager
// does what SDL asks of it; without one nobody would, and the window kept
// its size while SDL drew for the new one. The window then gets, from us,
// the size SDL draws for: the whole display, or its own size again, centred.
void follow_fullscreen(SDL_Window *window);

} // namespace platform::x11
