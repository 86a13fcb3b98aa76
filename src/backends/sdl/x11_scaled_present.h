// A present at a whole multiple that the X server scales: the changed part
// of the screen goes to the server once, at one pixel a screen pixel, into a
// picture of the server's own, and the server draws it into the window
// through the render extension's scale (nearest neighbour, so every window
// pixel is the one the client-side scaling would write). At 3x the client
// writes a ninth of the bytes, and the server reads a ninth. Where the
// display lacks shared memory or the render extension, or the window's
// pixels are not 24-bit true colour, nothing starts and the caller scales.
#pragma once

#include <cstdint>

struct SDL_Window;

namespace platform::x11 {

// The 640 x 480 pixels, 32-bit, one row after another, to fill before a
// server_scaled_present; null when the server cannot scale for this window.
// Made (again) for `window` at `scale` (2 or more), placed with the screen's
// top-left corner at (left, top) of the window.
std::uint32_t *start_server_scale(SDL_Window *window, int scale, int left, int top);

// Hands the server the screen rectangle [left, right) x [top, bottom) of
// the pixels and waits until it has drawn them, scaled, into the window.
void server_scaled_present(int left, int top, int right, int bottom);

// Frees what start_server_scale made; before the window goes.
void stop_server_scale();

} // namespace platform::x11
