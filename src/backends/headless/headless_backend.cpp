// The display backend of the tests: no window, a scripted keyboard and a
// virtual clock, so that a pause costs no real time (unless a test that
// measures the waits asks for the real one).
#include "headless_backend.h"
#include "platform/backend.h"
#include "platform/key_queue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace platform {

namespace {

struct Headless {
    headless::KeySource key_source;
    headless::PauseObserver pause_observer;
    bool display_available = true;
    bool close_requested = false;
    bool display_open = false;
    bool real_clock = false;
    long long clock_ms = 0;
    int presents = 0;
};

Headless &state() {
    static Headless headless;
    return headless;
}

// The five seam calls.

bool open(std::string &why) {
    if (state().display_available) {
        state().display_open = true;
        return true;
    }
    why = "no display could be opened (the test switched the display off)";
    return false;
}

void close() {
    state().display_open = false;
}

void present(const Screen &) {
    ++state().presents;
}

// A wait without a timeout comes only when no key is queued: the script
// gives the next keys. A timed wait passes its time at once.
bool wait(int timeout_ms) {
    Headless &h = state();
    if (timeout_ms < 0 && !h.close_requested && h.key_source)
        h.key_source();
    if (h.close_requested) {
        h.close_requested = false;
        return true;
    }
    if (timeout_ms >= 0) {
        if (h.pause_observer)
            h.pause_observer(timeout_ms);
        if (h.real_clock)
            std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
        else
            h.clock_ms += timeout_ms;
        return false;
    }
    if (!key_waiting()) {
        std::fputs("headless: the key script ran out\n", stderr);
        std::exit(99);
    }
    return false;
}

long long now_ms() {
    if (!state().real_clock)
        return state().clock_ms;
    const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since_start).count();
}

constexpr backend::Backend headless_backend = {open, close, present, wait, now_ms};

} // namespace

void backend::install() {
    backend::set_active(headless_backend);
}

namespace headless {

void set_key_source(KeySource source) {
    state().key_source = std::move(source);
}

void set_pause_observer(PauseObserver observer) {
    state().pause_observer = std::move(observer);
}

void push_keys(std::initializer_list<int> codes) {
    for (int code : codes)
        queue_key(code);
}

void use_real_clock() {
    state().real_clock = true;
}

void request_close() {
    state().close_requested = true;
}

void set_display_available(bool available) {
    state().display_available = available;
}

long long virtual_ms() {
    return state().clock_ms;
}

bool display_open() {
    return state().display_open;
}

int presents() {
    return state().presents;
}

void reset() {
    state() = Headless{};
    clear_keys();
}

} // namespace headless

} // namespace platform
