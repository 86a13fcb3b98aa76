/*
 * Runs the program as one straight sequence: two games, the first with names shown and the second
 * with them hidden, each followed by its score page.
 */
#include "program_sequence.h"

#include "game/play_game.h"
#include "game/score.h"
#include "key_prompt.h"
#include "pictures/program_palette.h"
#include "pictures/silhouette_store.h"
#include "platform/graphics.h"
#include "screens.h"
#include "shutdown.h"
#include "startup.h"

namespace shell {

int run_program() {
    graphics_start();
    title_screen();
    platform::setallpalette(&pictures::program_palette);
    pictures::load_silhouettes();
    instructions_with_names();
    game::hide_names = false;
    game::play_game();
    score_screen();
    instructions_without_names();
    key_prompt();
    game::hide_names = true;
    // Cleared only after the first score page has shown the counts.
    game::score = {};
    game::play_game();
    score_screen();
    closing_prompt();
    normal_end();
    return 0;
}

} // namespace shell
