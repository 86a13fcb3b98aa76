// The seam between the platform and a display backend: the five calls the
// platform makes to show the screen and to wait for keys and time. Each
// program links one backend and calls its install() first; the platform then
// reaches it through the table below, so the platform's library never names a
// backend's, and a backend implements this header from above.
#pragma once

#include <string>

namespace platform {
struct Screen;
}

namespace platform::backend {

// The five seam calls.
struct Backend {
    // Opens the display. On failure returns false and says why in `why`.
    // Called by: initgraph.
    bool (*open)(std::string &why);
    // Called by: closegraph.
    void (*close)();
    // Shows the screen as it is now: the part in s.changed, or all of it
    // when its colours differ from those last shown. Called by:
    // platform::present (from closegraph, getch, delay), which then empties
    // s.changed.
    void (*present)(const Screen &s);
    // Blocks until key codes have been queued (console key queue), the window
    // is asked to close, or timeout_ms have passed (-1: no timeout). Uses no
    // CPU while it waits. Returns whether the window was asked to close.
    // Called by: getch, delay.
    bool (*wait)(int timeout_ms);
    // Milliseconds on a monotonic clock. Called by: delay.
    long long (*now_ms)();
};

// The backend the platform calls: the one installed, or one whose open()
// fails when none is.
const Backend &active();
// Called by: each backend's install().
void set_active(const Backend &backend);

// Makes the backend this program links the active one. Each backend defines
// it. Called by: each program's start, before graphics start.
void install();

} // namespace platform::backend
