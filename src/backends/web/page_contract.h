// What the browser's program and the page around it (web/) agree on besides
// the screen's size (platform/screen.h) and the input timings
// (platform/input_timing.h): the data package's name, the bits of the
// modifiers the page passes with each key, and the names of the hooks on the
// program's instance through which they talk. The native build writes all of
// it into the page's contract module (tools/page_contract), which the page's
// scripts import; here the web backend reads it.
#pragma once

#include <array>

namespace platform::page_contract {

// The game's run-time files packed one after another (web/package_data.cmake),
// and that gzipped with ".gz" after the name.
inline constexpr const char *data_package = "korvalembitrus.data";

// The modifiers held with a key, as bits of key_pressed's second argument.
enum Modifier { shift, ctrl, alt, num_lock, modifier_count };
struct ModifierBit {
    const char *name; // as the contract module names it
    int bit;
};
// clang-format off
inline constexpr std::array<ModifierBit, modifier_count> modifier_bits = {{
    {"shift",   1},
    {"ctrl",    2},
    {"alt",     4},
    {"numLock", 8},
}};
// clang-format on

// What happened to the pointer on the canvas, as pointer_event's first
// argument.
struct PointerKind {
    const char *name; // as the contract module names it
    int kind;
};
enum { pointer_press, pointer_move, pointer_release, pointer_kind_count };
// clang-format off
inline constexpr std::array<PointerKind, pointer_kind_count> pointer_kinds = {{
    {"press",   pointer_press},
    {"move",    pointer_move},
    {"release", pointer_release},
}};
// clang-format on

// The hooks on the program's instance (the object the page hands to
// createGame): which side sets each, and what it says. The web backend's
// JavaScript (EM_JS, which takes its body as text) spells these names
// itself; tests/backends/page_contract_test.cpp holds it to this table.
struct Hook {
    const char *name;
    const char *meaning;
};
// clang-format off
inline constexpr std::array<Hook, 8> hooks = {{
    {"waitingForKey", "set by the program while it waits for a key"},
    {"pausing",       "set by the program while it pauses for a time"},
    {"wakeForKey",    "set by the program in a key wait: a key given ends the wait"},
    {"onFrame",       "called by the program after each frame put on the canvas"},
    {"onWait",        "called by the program as it starts each wait"},
    {"onWords",       "called by the program as it waits, with the screen's words, one a line, when they changed"},
    {"onSay",         "called by the program as it waits, with what read aloud says: text, cut off, after ms"},
    {"testHooks",     "set by the page where its tests turned its test hooks on"},
}};
// clang-format on

} // namespace platform::page_contract
