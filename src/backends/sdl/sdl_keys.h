// How the SDL window's keyboard events become DOS key codes for the console
// key queue.
#pragma once

#include <SDL.h>

namespace platform::sdl_keys {

// Queues the DOS codes of a key-down event for the keys and modifiers that
// type no character (Enter, ESC, Ctrl+letter, Alt+letter, arrows, function
// keys, ...). Returns whether it queued any; printable keys come as text
// input instead.
bool queue_key_down(const SDL_Keysym &key);

// Queues the ASCII characters of a text input event, unless the key press it
// comes from gave codes of its own or nothing; other characters are dropped.
bool queue_text(const char *utf8);

} // namespace platform::sdl_keys
