// Game controllers (SDL's game-controller API, any pad SDL knows): the d-pad
// and the left stick give the arrows, repeating while held as keys do; A
// (the bottom face button) gives Enter; Start held for a second gives ESC.
// The codes go into the console key queue through the one DOS key table.
#pragma once

#include <SDL.h>

namespace platform::sdl_controller {

// Starts SDL's game-controller events; pads already plugged in arrive as
// added-device events. Without it the game plays on from the keyboard.
void start();
// Closes the pads and stops the events.
void stop();

// Handles a controller event at time `now_ms`; returns whether it queued
// codes. Events of other kinds are left alone (false).
bool handle(const SDL_Event &event, long long now_ms);

// The keyboard's ESC pressed or let go under the hold-to-quit lock: it gives
// ESC as Start does, once held for the hold's time.
void hold_escape_key(bool down, long long now_ms);

// How long from `now_ms` until a held button is due to give its next codes
// (a repeat, ESC after the hold), or -1 when nothing is held.
int due_in(long long now_ms);
// Queues what is due at `now_ms`; returns whether it queued codes.
bool give_due(long long now_ms);

} // namespace platform::sdl_controller
