// The DOS key codes the program and its tests act on, as getch returns them:
// a key with a character gives its code, an extended key 0 and then its scan
// code. Which key gives which code is the keyboard's table (dos_keys.cpp).
#pragma once

namespace platform::key_code {

inline constexpr int extended = 0; // an extended key's scan code follows
inline constexpr int enter = 13;
inline constexpr int esc = 27;
inline constexpr int space = 32;

// Scan codes of the arrow keys, each given after 0.
inline constexpr int up = 72;
inline constexpr int left = 75;
inline constexpr int right = 77;
inline constexpr int down = 80;

} // namespace platform::key_code
