// What the command line asks of the window. Only the real window reads it.
#pragma once

namespace platform {

struct WindowOptions {
    bool fullscreen = false;
    // 0: the window is the largest whole multiple of the screen that fits the
    // desktop, and fullscreen fills the screen's height. N: the window is N
    // times the screen, and fullscreen shows whole multiples only, N at most.
    int scale = 0;
};

namespace backend {
// Takes effect when the display is opened.
void set_window_options(const WindowOptions &options);
} // namespace backend

} // namespace platform
