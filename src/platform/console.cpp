// Keyboard, pause and memory services. Both waits present the screen first,
// so the player sees everything drawn before the program stops to wait.
#include "console.h"

#include "backend.h"
#include "graphics.h"
#include "key_queue.h"
#include "read_aloud.h"
#include "screen.h"

#include <cstdlib>

namespace platform {

namespace {

void leave_graphics_and_exit() {
    closegraph();
    std::exit(1);
}

void (*close_handler)() = leave_graphics_and_exit;
bool in_key_wait = false;

void wait_once(int timeout_ms) {
    if (backend::active().wait(timeout_ms)) // the window was asked to close
        close_program();
}

} // namespace

void set_close_handler(void (*handler)()) {
    close_handler = handler;
}

void close_program() {
    close_handler();
    std::abort(); // a close handler that returns is a fault of the program
}

int getch() {
    if (!key_waiting()) {
        present(screen());
        read_aloud::at_wait();
        in_key_wait = true;
        while (!key_waiting())
            wait_once(-1);
        in_key_wait = false;
    }
    return take_key();
}

bool waiting_for_key() {
    return in_key_wait;
}

void delay(unsigned ms) {
    present(screen());
    read_aloud::at_wait();
    const long long deadline = backend::active().now_ms() + ms;
    for (long long left = ms; left > 0; left = deadline - backend::active().now_ms())
        wait_once(static_cast<int>(left));
}

// A 640 KB PC with DOS and the program loaded leaves 516 KB (528,384 bytes)
// of conventional memory above the program's data segment; the run time
// reports that less 16 bytes, rounded down to a multiple of 16. A full
// picture of the game (about 130,000 pixels) fits, a megapixel does not.
std::uint32_t farcoreleft() {
    return 528368;
}

} // namespace platform
