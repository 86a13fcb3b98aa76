/*
 * Turns SDL key presses and text input into codes on the key queue. A press is tried first as Ctrl
 * with a letter, then looked up by scancode in a fixed table; true means something was queued,
 * false that the press gave nothing here. Ordinary letters, digits and signs are not in the table:
 * their characters come in through the text path instead.
 */
#include "sdl_keys.h"

#include "key_queue.h"

namespace platform::sdl_keys {
namespace {

enum class Gives {
    code,        // one code
    scan,        // 0, then the scan code
    keypad_scan, // 0 and the scan code while NumLock is off; a digit (text input) while on
};

struct KeyRow {
    SDL_Scancode key;
    int code;
    Gives gives;
};

// Keys are matched by position, so these keys give their codes whatever the
// keyboard layout.
constexpr KeyRow key_rows[] = {
    {SDL_SCANCODE_RETURN,    13, Gives::code       },
    {SDL_SCANCODE_KP_ENTER,  13, Gives::code       },
    {SDL_SCANCODE_BACKSPACE, 8,  Gives::code       },
    {SDL_SCANCODE_TAB,       9,  Gives::code       },
    {SDL_SCANCODE_ESCAPE,    27, Gives::code       },
    {SDL_SCANCODE_F1,        59, Gives::scan       },
    {SDL_SCANCODE_F2,        60, Gives::scan       },
    {SDL_SCANCODE_F3,        61, Gives::scan       },
    {SDL_SCANCODE_F4,        62, Gives::scan       },
    {SDL_SCANCODE_F5,        63, Gives::scan       },
    {SDL_SCANCODE_F6,        64, Gives::scan       },
    {SDL_SCANCODE_F7,        65, Gives::scan       },
    {SDL_SCANCODE_F8,        66, Gives::scan       },
    {SDL_SCANCODE_F9,        67, Gives::scan       },
    {SDL_SCANCODE_F10,       68, Gives::scan       },
    {SDL_SCANCODE_HOME,      71, Gives::scan       },
    {SDL_SCANCODE_UP,        72, Gives::scan       },
    {SDL_SCANCODE_PAGEUP,    73, Gives::scan       },
    {SDL_SCANCODE_LEFT,      75, Gives::scan       },
    {SDL_SCANCODE_RIGHT,     77, Gives::scan       },
    {SDL_SCANCODE_END,       79, Gives::scan       },
    {SDL_SCANCODE_DOWN,      80, Gives::scan       },
    {SDL_SCANCODE_PAGEDOWN,  81, Gives::scan       },
    {SDL_SCANCODE_INSERT,    82, Gives::scan       },
    {SDL_SCANCODE_DELETE,    83, Gives::scan       },
    {SDL_SCANCODE_KP_7,      71, Gives::keypad_scan},
    {SDL_SCANCODE_KP_8,      72, Gives::keypad_scan},
    {SDL_SCANCODE_KP_9,      73, Gives::keypad_scan},
    {SDL_SCANCODE_KP_4,      75, Gives::keypad_scan},
    {SDL_SCANCODE_KP_6,      77, Gives::keypad_scan},
    {SDL_SCANCODE_KP_1,      79, Gives::keypad_scan},
    {SDL_SCANCODE_KP_2,      80, Gives::keypad_scan},
    {SDL_SCANCODE_KP_3,      81, Gives::keypad_scan},
    {SDL_SCANCODE_KP_0,      82, Gives::keypad_scan},
    {SDL_SCANCODE_KP_PERIOD, 83, Gives::keypad_scan},
};

// Ctrl+A .. Ctrl+Z give 1 .. 26. The letter comes from the layout; Ctrl with
// Alt is left alone, as some layouts type characters with it (AltGr).
bool queue_control_letter(const SDL_Keysym &key) {
    const bool ctrl_only = (key.mod & KMOD_CTRL) && !(key.mod & KMOD_ALT);
    // The range test works because SDL numbers the letter keysyms in a row, as ASCII does; a key
    // whose layout gives a letter outside a..z is not taken here.
    if (!ctrl_only || key.sym < SDLK_a || key.sym > SDLK_z)
        return false;
    // Ctrl+C: 'c' is 99 and 'a' is 97, so 3 is queued.
    queue_key(key.sym - SDLK_a + 1);
    return true;
}

} // namespace

bool queue_key_down(const SDL_Keysym &key) {
    if (queue_control_letter(key))
        return true;
    // NumLock is the one modifier the lookup heeds: Shift+Tab queues 9 just as Tab does.
    for (const KeyRow &row : key_rows) {
        if (row.key != key.scancode)
            continue;
        switch (row.gives) {
        case Gives::code:
            queue_key(row.code);
            return true;
        case Gives::keypad_scan:
            // With NumLock off, keypad 7 falls through and queues the same pair as Home, 0 and 71.
            if (key.mod & KMOD_NUM)
                return false;
            [[fallthrough]];
        case Gives::scan:
            queue_extended_key(row.code);
            return true;
        }
    }
    return false;
}

// Goes through the text byte by byte and keeps codes 32 to 126. Each byte of a multi-byte UTF-8
// character is 128 or more, so such a character drops out whole: "aé" queues 97 alone. Empty text
// gives false; the pointer must not be null.
bool queue_text(const char *utf8) {
    bool queued = false;
    for (const char *c = utf8; *c; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte >= ' ' && byte <= '~') {
            queue_key(byte);
            queued = true;
        }
    }
    return queued;
}

} // namespace platform::sdl_keys
