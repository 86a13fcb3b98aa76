#include "sdl_keys.h"

#include "platform/dos_keys.h"

namespace platform::sdl_keys {
namespace {

// Set when a key press gave its own codes or nothing: the text input SDL
// sends for that press (Alt+letter types the letter) must not reach the game.
bool drop_text = false;

} // namespace

// SDL's scancodes are the keys' HID usages, so the table finds keys by
// position whatever the keyboard layout.
bool queue_key_down(const SDL_Keysym &key) {
    const dos_keys::Modifiers held = {
        .shift = (key.mod & KMOD_SHIFT) != 0,
        .ctrl = (key.mod & KMOD_CTRL) != 0,
        .alt = (key.mod & KMOD_ALT) != 0,
        .num_lock = (key.mod & KMOD_NUM) != 0,
    };
    const dos_keys::Press press = dos_keys::press(key.scancode, held);
    drop_text = press != dos_keys::Press::types_text;
    return press == dos_keys::Press::queued;
}

bool queue_text(const char *utf8) {
    if (drop_text)
        return false;
    return dos_keys::queue_text(utf8);
}

} // namespace platform::sdl_keys
