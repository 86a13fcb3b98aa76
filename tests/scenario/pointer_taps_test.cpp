// Taps take a player without a keyboard through the whole program: at every
// wait that only moves on (the title, the instruction pages, the score pages,
// the lone prompt, the closing prompt) a tap gives Enter, never ESC; during
// play a tap beside the silhouette gives nothing.
#include "backends/headless/headless_backend.h"
#include "child_process.h"
#include "game_fixture.h"
#include "platform/key_codes.h"
#include "platform/key_queue.h"
#include "platform/pointer_keys.h"
#include "shell/program_sequence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace testing_support;

TEST(PointerTaps, TapsPassEveryPageAndTheGamesPlayOn) {
    ScratchDirectory directory;
    write_crafted_artwork(directory);
    const ChildResult result = run_in_child([] {
        reset_program_state();
        std::string said; // one letter per wait: the code a tap gave, or the game's turn
        int placed = 0;
        platform::headless::set_key_source([&] {
            if (silhouette_on_screen()) {
                // In play: a tap in an empty corner of the field does nothing.
                if (platform::pointer::pressed(320, 5, 0) || platform::key_waiting())
                    said += '!';
                platform::pointer::released();
                for (int code : route_home(static_cast<pictures::Animal>(placed++ % 16)))
                    platform::queue_key(code);
                return;
            }
            const bool queued = platform::pointer::pressed(320, 240, 0);
            platform::pointer::released();
            const int code = queued ? platform::take_key() : -1;
            said += code == platform::key_code::enter ? 'E' : '?';
            if (platform::key_waiting())
                said += '+'; // more than one code
            if (queued)
                platform::queue_key(code);
        });
        const int status = shell::run_program();
        std::printf("%s %d", said.c_str(), placed);
        std::exit(10 + status);
    });
    EXPECT_EQ(result.exit_status, 10) << result.err;
    EXPECT_EQ(result.out, "EE"
                          "E"
                          "EE"
                          "E"
                          "E 32")
        << "title, first page; score, second page, lone prompt; score; closing";
}

} // namespace
