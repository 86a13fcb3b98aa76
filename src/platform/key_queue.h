// The console's type-ahead buffer: DOS key codes in the order they arrived.
#pragma once

namespace platform {

void queue_key(int code);
// A key without a character: 0, then its scan code.
void queue_extended_key(int scan_code);
bool key_waiting();
int take_key(); // only when key_waiting()
void clear_keys();

} // namespace platform
