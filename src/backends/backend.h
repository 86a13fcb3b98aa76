// The seam between the platform and a display backend: the five calls the
// platform makes to show the screen and to wait for keys and time, the three
// start-up services the real program's start asks of its backend, and the
// test controls of the headless backend. Each program links one backend and
// calls its install() first; the platform then reaches it through the table
// below, so the platform's library never names a backend's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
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

// The first start-up service: what the command line asks of the window. Only
// the real window reads it.
struct WindowOptions {
    bool fullscreen = false;
    // 0: the window is the largest whole multiple of the screen that fits the
    // desktop, and fullscreen fills the screen's height. N: the window is N
    // times the screen, and fullscreen shows whole multiples only, N at most.
    int scale = 0;
};
// Takes effect when the display is opened. Defined by the sdl and web
// backends. Called by: the real program's main, after the command line.
void set_window_options(const WindowOptions &options);

// The window as it is now: fullscreen as the player last left it (Alt+Enter),
// the scale as asked for. Defined by the sdl and web backends. Called by: the
// real program's main, at exit, to remember them.
WindowOptions window_options();

// The second start-up service: the directory that holds the program, for
// finding its installed data files; empty where the backend cannot tell.
// Defined by the sdl and web backends. Called by: the real program's main,
// which hands it to the data directory's search.
std::filesystem::path program_directory();

// The third start-up service: why graphics could not start, shown where a
// player sees it although nobody reads standard error (a message box), when
// a display can be reached at all. Defined by the sdl and web backends.
// Called by: platform::report_start_failure, which the real program's main
// hands it to.
void show_start_failure(const std::string &why);

// The game's icon on its window: made from the artwork at build time, read by
// the sdl backend.
extern const int window_icon_size;
// Row by row, top first; each pixel 0xAARRGGBB, colours not multiplied by alpha.
extern const std::uint32_t window_icon_argb[];

} // namespace platform::backend

// Test controls of the headless backend: a scripted keyboard, a virtual clock
// and a count of presents. The screen is platform::screen().
namespace platform::headless {

// Called each time the program waits for a key and none is queued. It may
// look at the screen and queue keys (push_keys) or ask for the window to
// close (request_close). If it does neither, the run ends with status 99 and
// a message, so a script that runs out never hangs a test.
using KeySource = std::function<void()>;
void set_key_source(KeySource source);

// Called at the start of every timed wait (a pause), with its length; it may
// look at the screen and queue keys "pressed during the pause".
using PauseObserver = std::function<void(int ms)>;
void set_pause_observer(PauseObserver observer);

void push_keys(std::initializer_list<int> codes);
// Closes the "window" at the next wait.
void request_close();

// From now on a pause takes its real time, asleep, and the clock is the
// monotonic one: for measuring what the program's waits cost.
void use_real_clock();

// Whether open() succeeds; true unless a test says otherwise.
void set_display_available(bool available);

long long virtual_ms();
// Between a successful open and the close: what closegraph must end.
bool display_open();
// Number of presents so far.
int presents();

// Back to the state of a fresh process: no keys, clock at 0, no source.
void reset();

} // namespace platform::headless
