// The screen on which every placement is played.
#pragma once

namespace game {

// Clears the screen and draws the hint and the sixteen spaces, with their
// names unless hide_names is set, in the text style in force. Leaves the
// drawing colour at 15.
void draw_play_field();

} // namespace game
