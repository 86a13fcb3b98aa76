/*
 * Keeps pending key codes in one first-in, first-out queue, created at its first use.
 */
#include "key_queue.h"

#include <deque>

namespace platform {

namespace {
std::deque<int> &keys() {
    static std::deque<int> queue;
    return queue;
}
} // namespace

void queue_key(int code) {
    // Only the low byte is kept, so every queued code is 0 to 255.
    keys().push_back(code & 0xFF);
}

void queue_extended_key(int scan_code) {
    queue_key(0);
    queue_key(scan_code);
}

bool key_waiting() {
    return !keys().empty();
}

int take_key() {
    const int code = keys().front();
    keys().pop_front();
    return code;
}

void clear_keys() {
    keys().clear();
}

} // namespace platform
