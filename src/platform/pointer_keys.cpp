#include "pointer_keys.h"

#include "console.h"
#include "input_timing.h"
#include "key_codes.h"
#include "key_queue.h"

#include <cstdlib>

namespace platform::pointer {
namespace {

SteeredPiece piece;

struct Drag {
    bool active = false;
    int grip_x = 0, grip_y = 0;     // the pointer's place on the piece
    int target_x = 0, target_y = 0; // where the pointer wants the piece's corner
    ScreenArea expected{};          // where the last step left the piece
    long long next_ms = 0;          // the earliest time for the next step
};
Drag drag;

bool same_place(const ScreenArea &a, const ScreenArea &b) {
    return a.left == b.left && a.top == b.top;
}

// The piece's place while the drag holds it; ends the drag when the piece
// has gone or was moved by anything but the drag's own steps.
std::optional<ScreenArea> held_place() {
    if (!drag.active)
        return std::nullopt;
    const std::optional<ScreenArea> now = piece.place ? piece.place() : std::nullopt;
    if (!now || !same_place(*now, drag.expected)) {
        drag.active = false;
        return std::nullopt;
    }
    return now;
}

// The arrow that brings the piece nearer the target: along the axis with
// more of the way left, when that is at least half a step; 0 when the piece
// is as near as steps can bring it.
int arrow_toward(const ScreenArea &at) {
    const int dx = drag.target_x - at.left, dy = drag.target_y - at.top;
    const int half = (piece.step + 1) / 2;
    if (std::abs(dx) >= std::abs(dy) && std::abs(dx) >= half)
        return dx > 0 ? key_code::right : key_code::left;
    if (std::abs(dy) >= half)
        return dy > 0 ? key_code::down : key_code::up;
    return 0;
}

ScreenArea moved_by(ScreenArea area, int arrow) {
    const int dx = arrow == key_code::right  ? piece.step
                   : arrow == key_code::left ? -piece.step
                                             : 0;
    const int dy = arrow == key_code::down ? piece.step : arrow == key_code::up ? -piece.step : 0;
    return {area.left + dx, area.top + dy, area.right + dx, area.bottom + dy};
}

bool program_takes_a_key_now() {
    return waiting_for_key() && !key_waiting();
}

} // namespace

void set_steered_piece(const SteeredPiece &steered) {
    piece = steered;
    drag = {};
}

bool pressed(int x, int y, long long now_ms) {
    drag.active = false;
    const std::optional<ScreenArea> at = piece.place ? piece.place() : std::nullopt;
    if (!at) {
        if (!program_takes_a_key_now())
            return false;
        queue_key(key_code::enter);
        return true;
    }
    const bool on_piece = x >= at->left - grip_margin && x < at->right + grip_margin &&
                          y >= at->top - grip_margin && y < at->bottom + grip_margin;
    if (!on_piece)
        return false;
    drag = {true, x - at->left, y - at->top, at->left, at->top, *at, now_ms};
    return false;
}

bool moved(int x, int y, long long now_ms) {
    if (!drag.active)
        return false;
    drag.target_x = x - drag.grip_x;
    drag.target_y = y - drag.grip_y;
    return give_due(now_ms);
}

void released() {
    drag.active = false;
}

int due_in(long long now_ms) {
    if (!drag.active || !program_takes_a_key_now())
        return -1;
    const std::optional<ScreenArea> at = held_place();
    if (!at || !arrow_toward(*at))
        return -1;
    return drag.next_ms > now_ms ? static_cast<int>(drag.next_ms - now_ms) : 0;
}

bool give_due(long long now_ms) {
    if (due_in(now_ms) != 0)
        return false;
    const ScreenArea at = *held_place();
    const int arrow = arrow_toward(at);
    queue_extended_key(arrow);
    drag.expected = moved_by(at, arrow);
    drag.next_ms = now_ms + input_timing::normal_repeat.every_ms;
    return true;
}

} // namespace platform::pointer
