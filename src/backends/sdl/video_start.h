// Starting SDL's video for the window or for a message box, and saying in the
// player's words why no display could be reached.
#pragma once

#include <string>

namespace platform::sdl_video {

// SDL's video started on a driver that shows something. On failure SDL is
// shut down again and `why` says which display could not be reached and why.
bool start(std::string &why);

// Whether the last start found no display: then there is nowhere to show
// anything either.
bool display_unreachable();

} // namespace platform::sdl_video
