// A finger, a pen or the mouse on the game, turned into the DOS keys the
// program reads, for players without a keyboard. The backends deliver
// pointer positions in screen coordinates (640 x 480); this turns them into
// keys, so the program still sees only key codes, in order:
// - a press while the program waits for a key and nothing is there to steer
//   gives Enter, the key that moves on; a press never gives ESC;
// - a press on the steered piece (the game's silhouette) and a move drag it:
//   the arrow keys that bring it toward the pointer, one at a time, no faster
//   than the pad's repeat, and each only once the program has taken the one
//   before and waits again, so every rule of the game applies on the way.
//   When the piece is not where that step left it (pushed away after a
//   miss, or gone), the drag ends; letting go ends it too.
#pragma once

#include "screen.h"

#include <optional>

namespace platform::pointer {

// What the game lets the pointer see of the piece it steers: a read-only
// look at where it is now, and how far one arrow key moves it.
struct SteeredPiece {
    std::optional<ScreenArea> (*place)() = nullptr; // nothing when none is shown
    int step = 1;
};
// Called by: the game, as it starts.
void set_steered_piece(const SteeredPiece &piece);

// Each returns whether it queued key codes (the backend then ends its wait).
bool pressed(int x, int y, long long now_ms);
bool moved(int x, int y, long long now_ms);
void released();

// How long from `now_ms` until the drag's next arrow key is due, or -1 when
// none is wanted now (no drag, the piece where the pointer wants it, or the
// program not waiting for a key).
int due_in(long long now_ms);
// Queues the drag's next arrow key when it is due.
bool give_due(long long now_ms);

// How far outside the piece a press still takes hold of it, in screen
// pixels: room for a child's finger on a small screen.
inline constexpr int grip_margin = 16;

} // namespace platform::pointer
