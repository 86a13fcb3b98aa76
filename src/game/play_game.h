// One game of the match game: sixteen placements, one per animal.
#pragma once

namespace game {

// Plays the sixteen animals in order; returns with the screen cleared. ESC
// ends the whole program.
void play_game();

// An arrow's scan code (platform/key_codes.h) moves the silhouette one step
// of 5 pixels; any other code does nothing.
void move_silhouette(int key);

} // namespace game
