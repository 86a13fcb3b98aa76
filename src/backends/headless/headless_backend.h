// Test controls of the headless backend: a scripted keyboard, a virtual clock
// and a count of presents. The screen is platform::screen().
#pragma once

#include <functional>
#include <initializer_list>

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
