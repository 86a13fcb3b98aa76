// How held input turns into keys, wherever a key can be held down that the
// keyboard's own repeat does not cover: a gamepad on the desktop, and the
// browser page's on-screen pad and gamepads (web/, through the page's
// contract module, tools/page_contract).
#pragma once

namespace platform::input_timing {

// A held arrow or "next": one key at once, another after the delay, then one
// at every interval while held.
struct KeyRepeat {
    int delay_ms;
    int every_ms;
};
// clang-format off
inline constexpr KeyRepeat normal_repeat = {400,  60};
inline constexpr KeyRepeat slow_repeat   = {1000, 250}; // the page's choice for slower hands
// clang-format on

// ESC counts only when held this long where a stray press must not end the
// game: a gamepad's Start, the page's pad.
inline constexpr int escape_hold_ms = 1000;

// How far a stick (or an analog button) must move, as a part of its whole
// travel, before it counts as pressed.
inline constexpr double tilt_threshold = 0.5;

} // namespace platform::input_timing
