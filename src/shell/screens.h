// The information screens: title, the two instruction pages, the score page
// and the closing prompt.
#pragma once

namespace shell {

void title_screen();
void instructions_with_names();
void instructions_without_names();
// The counts of the game just played; the page stays on the screen.
void score_screen();
// "Press a key to exit." under the last score page; any key, ESC included,
// ends the wait.
void closing_prompt();

} // namespace shell
