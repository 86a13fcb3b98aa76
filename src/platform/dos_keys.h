// The DOS key codes of every key, as the PC keyboard BIOS gives them, for
// every backend that has a keyboard. A backend names the key by its position
// on the keyboard (its USB HID usage, which is also SDL's scancode, or its DOM
// KeyboardEvent.code name), says which modifiers are held, and queues what
// the press gives.
#pragma once

#include <string_view>

namespace platform::dos_keys {

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool num_lock = false;
};

enum class Press {
    types_text,    // the key types the character the keyboard layout gives it: queue that text
    queued,        // the key's codes are queued; drop any text it types
    gives_nothing, // DOS gives nothing for it; drop any text it types
};

// Queues the codes of a key press at HID usage `usage` (keyboard page).
Press press(int usage, Modifiers held);
// The same for the key whose KeyboardEvent.code is `name`.
Press press(std::string_view name, Modifiers held);

// Queues the ASCII characters of typed text; other characters are dropped.
// Returns whether it queued any.
bool queue_text(std::string_view utf8);

} // namespace platform::dos_keys
