// Read aloud over a whole first game and the pages around it, on the
// headless backend: what it says at each wait, in order, with the misses
// cutting off what came before, each animal's name on the field and at its
// picture, the label the silhouette rests on, and never a word that was
// erased or a label list.
#include "backends/headless/headless_backend.h"
#include "child_process.h"
#include "game/animal_spaces.h"
#include "game_fixture.h"
#include "platform/key_codes.h"
#include "platform/key_queue.h"
#include "platform/read_aloud.h"
#include "shell/program_sequence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using namespace testing_support;
namespace read_aloud = platform::read_aloud;

std::string spoken; // one line a saying: "!" when it cuts off, "+MS " when later

void heard(const read_aloud::Saying &saying) {
    if (saying.text.empty())
        return;
    spoken += saying.cut_off ? "! " : "  ";
    if (saying.after_ms)
        spoken += "+" + std::to_string(saying.after_ms) + " ";
    spoken += saying.text + "\n";
}

TEST(ReadAloud, SaysWhatMattersThroughTheFirstGame) {
    ScratchDirectory directory;
    write_crafted_artwork(directory);
    const ChildResult result = run_in_child([] {
        reset_program_state();
        read_aloud::set_speaker(heard);
        std::atexit([] { std::fputs(spoken.c_str(), stdout); });
        KeyScript script;
        script.keys({'k'}).keys({'k'});
        // The caribou: up into the skunk's space (a miss), then home; the
        // polar bear: to rest over the penguin's label, then home.
        const game::AnimalSpace &penguin = game::space_of(pictures::Animal::penguin);
        const Position on_penguin = {penguin.rect_left - 10, penguin.rect_top - 10};
        script.keys(route(start_position, {240, 150}))
            .keys(arrow(up))
            .keys(route({250, 155}, {500, 300}))
            .keys(route(start_position, on_penguin))
            .keys(route(on_penguin, {140, 100}));
        place_animals(script, 2);
        script.keys({'k'}).keys({'k'}).keys({platform::key_code::esc});
        std::exit(10 + shell::run_program());
    });
    EXPECT_EQ(result.exit_status, 1) << result.err;
    std::string expected =
        "! ANIMAL KORVALEMBITRUS PRESS A KEY or ESC to quit.\n"
        "! A number of rectangles will be displayed on the screen. Each rectangle has an "
        "animal's name printed within it. One of the animal's silhouettes will appear in the "
        "middle of the screen. Use the UP, DOWN, LEFT, RIGHT arrow keys to move the animal to its "
        "proper place. If you enter the wrong rectangle a message will tell you so. Exit that "
        "rectangle by using the DOWN and RIGHT arrow keys. If you don't you may be debited with "
        "an extra MISS! GOOD LUCK! PRESS A KEY or ESC to quit.\n"
        "! The caribou.\n"
        "  +500 SKUNK\n"
        "! NO. This is SKUNK's space.\n"
        "! The caribou.\n"
        "! The polar bear.\n"
        "  +500 PENGUIN\n"
        "! The polar bear.\n";
    // On the field, and at the picture.
    for (const char *name :
         {"skunk", "hippopotamus", "moose", "kangaroo", "rabbit", "tiger", "penguin", "camel",
          "seal", "deer", "beaver", "elephant", "giraffe", "squirrel"})
        expected += std::string("! The ") + name + ".\n! The " + name + ".\n";
    expected += "! YOU GOT 16 ANIMALS CORRECT. YOU MISSED 1 ANIMALS. PRESS A KEY or ESC to quit.\n"
                "! This time a number of rectangles will be displayed on the screen as before, BUT "
                "no names are printed within it.Use the UP, DOWN, LEFT, RIGHT arrow to move the "
                "animal to its proper place. GOOD LUCK! PRESS A KEY or ESC to quit.\n";
    EXPECT_EQ(result.out, expected);
}

// At the end: the second score page, then only the closing line added to
// it; the score page's prompt, erased in black after its key, is neither
// said nor among the words on the screen.
TEST(ReadAloud, TheClosingPromptIsSaidAloneWithoutTheErasedPrompt) {
    ScratchDirectory directory;
    write_crafted_artwork(directory);
    const ChildResult result = run_in_child([] {
        reset_program_state();
        read_aloud::set_speaker(heard);
        KeyScript script;
        script.keys({'k'}).keys({'k'});
        place_animals(script);
        script.keys({'k'}).keys({'k'}).keys({'k'});
        place_animals(script);
        // Heard from the score page's key on.
        static std::string screen_at_the_end;
        script.check([] { spoken.clear(); })
            .keys({'k'})
            .check([] { screen_at_the_end = read_aloud::screen_text(); })
            .keys({'k'});
        const int status = shell::run_program();
        std::fputs((spoken + "---\n" + screen_at_the_end).c_str(), stdout);
        std::exit(10 + status);
    });
    EXPECT_EQ(result.exit_status, 10) << result.err;
    EXPECT_EQ(result.out,
              "  Press a key to exit.\n---\n"
              "YOU GOT 16 ANIMALS CORRECT.\nYOU MISSED 0 ANIMALS.\nPress a key to exit.\n")
        << "what switching read aloud on would say";
}

} // namespace
