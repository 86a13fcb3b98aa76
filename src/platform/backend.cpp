/*
 * Keeps the one backend pointer the platform calls through, never null because it starts at a
 * table whose open fails with a reason.
 */
#include "backend.h"

namespace platform::backend {
namespace {

bool no_display(std::string &why) {
    why = "no display backend installed";
    return false;
}
void nothing() {}
void shows_nothing(const Screen &) {}
// True ends the wait at once; false would leave getch looping without a key.
bool asks_to_close(int) {
    return true;
}
long long no_time() {
    return 0;
}

constexpr Backend none = {no_display, nothing, shows_nothing, asks_to_close, no_time};
const Backend *installed = &none;

} // namespace

const Backend &active() {
    return *installed;
}

void set_active(const Backend &backend) {
    // Only the address is kept, so the backend must outlive its use.
    installed = &backend;
}

} // namespace platform::backend
