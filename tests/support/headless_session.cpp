/*
 * Puts the headless backend, the score, the name flag, the text cursor and the silhouette store
 * back to a starting state before each graphics start, so a test does not inherit an earlier one's
 * state.
 */
#include "headless_session.h"

#include "backends/headless/headless_backend.h"
#include "game/score.h"
#include "pictures/silhouette_store.h"
#include "platform/graphics.h"
#include "platform/text_cursor.h"
#include "shell/startup.h"

namespace testing_support {

void reset_program_state() {
    platform::headless::reset();
    pictures::release_silhouettes();
    game::score = {};
    game::hide_names = false;
    platform::text_cursor = {};
}

void start_headless_graphics() {
    reset_program_state();
    shell::graphics_start();
}

void stop_headless_graphics() {
    pictures::release_silhouettes();
    platform::closegraph();
}

const platform::Screen &shown() {
    return platform::screen();
}

} // namespace testing_support
