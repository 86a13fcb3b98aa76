/*
 * Turns controller events, and a held ESC key, into key presses for dos_keys. Both handle and
 * hold_escape_key pass each change to set, which keeps one Held record per input and gives an
 * arrow's or Enter's first press at once. Repeats and ESC depend on time instead: the caller asks
 * due_in how long it may wait, then calls give_due. Every call must take its time from the same
 * millisecond clock, as due times are stored as absolute values.
 */
#include "sdl_controller.h"

#include "platform/dos_keys.h"
#include "platform/input_timing.h"

#include <algorithm>
#include <array>
#include <vector>

namespace platform::sdl_controller {
namespace {

using input_timing::escape_hold_ms;
constexpr input_timing::KeyRepeat repeat = input_timing::normal_repeat;
// The threshold on SDL's axis, whose full travel is 32768.
constexpr int stick_tilt = static_cast<int>(input_timing::tilt_threshold * 32768);

// What the controller's inputs give: an arrow, Enter or ESC, as the key of
// that name at its HID usage (SDL's scancode).
enum Input { up, down, left, right, next, escape, input_count };
// clang-format off
constexpr std::array<SDL_Scancode, input_count> key_of = {
    SDL_SCANCODE_UP, SDL_SCANCODE_DOWN, SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_RETURN, SDL_SCANCODE_ESCAPE,
};
// clang-format on

struct Held {
    bool down = false;
    bool from_button = false, from_stick = false, from_key = false;
    // Negative means no further codes for this hold.
    long long due = 0; // when it next gives codes
    bool done = false; // ESC given for this hold
};
std::array<Held, input_count> held;
// Pads opened by handle, each closed on its removal or in stop.
std::vector<SDL_GameController *> pads;

bool give(Input input) {
    return dos_keys::press(key_of[input], {}) == dos_keys::Press::queued;
}

// One source of an input (the d-pad or the stick) pressed or let go.
bool set(Input input, bool &source, bool down, long long now) {
    // `source` is a field of held[input], so it must be written before the sources are combined
    // below. With the d-pad and the stick both up, letting go of one leaves the input down and
    // starts no second press.
    source = down;
    Held &h = held[input];
    const bool was = h.down;
    h.down = h.from_button || h.from_stick || h.from_key;
    if (!h.down || was)
        return false;
    h.done = false;
    if (input == escape) {
        h.due = now + escape_hold_ms;
        return false;
    }
    h.due = input == next ? -1 : now + repeat.delay_ms; // Enter gives one press
    return give(input);
}

int input_of_button(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return right;
    case SDL_CONTROLLER_BUTTON_A:
        return next;
    case SDL_CONTROLLER_BUTTON_START:
        return escape;
    }
    return -1;
}

bool is_due(const Held &h) {
    return h.down && !h.done && h.due >= 0;
}

} // namespace

void start() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return;
    SDL_GameControllerEventState(SDL_ENABLE);
}

void stop() {
    for (SDL_GameController *pad : pads)
        SDL_GameControllerClose(pad);
    pads.clear();
    held = {};
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool handle(const SDL_Event &event, long long now) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // `which` is a device index here, but an instance ID in the removal event.
        if (SDL_GameController *pad = SDL_GameControllerOpen(event.cdevice.which))
            pads.push_back(pad);
        return false;
    case SDL_CONTROLLERDEVICEREMOVED: {
        SDL_GameController *pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        if (pad) {
            SDL_GameControllerClose(pad);
            pads.erase(std::remove(pads.begin(), pads.end(), pad), pads.end());
        }
        held = {};
        return false;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const int input = input_of_button(event.cbutton.button);
        if (input < 0)
            return false;
        return set(static_cast<Input>(input), held[input].from_button,
                   event.type == SDL_CONTROLLERBUTTONDOWN, now);
    }
    case SDL_CONTROLLERAXISMOTION: {
        const int value = event.caxis.value;
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            // Both directions are set on each motion, so a swing from full left to full right in
            // one event lets go of left and presses right. Calling set before the || keeps either
            // call from being skipped.
            const bool l = set(left, held[left].from_stick, value < -stick_tilt, now);
            return set(right, held[right].from_stick, value > stick_tilt, now) || l;
        }
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            const bool u = set(up, held[up].from_stick, value < -stick_tilt, now);
            return set(down, held[down].from_stick, value > stick_tilt, now) || u;
        }
        return false;
    }
    }
    return false;
}

// The result of set can be dropped: for escape it is false, and the code comes later from
// give_due.
void hold_escape_key(bool down, long long now) {
    set(escape, held[escape].from_key, down, now);
}

int due_in(long long now) {
    long long soonest = -1;
    for (const Held &h : held)
        if (is_due(h) && (soonest < 0 || h.due < soonest))
            soonest = h.due;
    // An overdue input gives 0, so -1 is left to mean that nothing is due.
    return soonest < 0 ? -1 : static_cast<int>(std::max(soonest - now, 0LL));
}

bool give_due(long long now) {
    bool queued = false;
    for (int input = 0; input < input_count; ++input) {
        Held &h = held[input];
        if (!is_due(h) || h.due > now)
            continue;
        // give stands first so that an earlier success does not skip it.
        queued = give(static_cast<Input>(input)) || queued;
        if (input == escape)
            h.done = true;
        else
            h.due = now + repeat.every_ms;
    }
    return queued;
}

} // namespace platform::sdl_controller
