// Whole games and single placements, played with key scripts.
#include "backends/headless/headless_backend.h"
#include "child_process.h"
#include "game/animal_spaces.h"
#include "game/play_field.h"
#include "game/play_game.h"
#include "game/score.h"
#include "game_fixture.h"
#include "pictures/silhouette_store.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/key_queue.h"
#include "platform/text_cursor.h"

#include <algorithm>

namespace {

using namespace testing_support;
using game::score;
using pictures::Animal;
namespace headless = platform::headless;
namespace key_code = platform::key_code;

// Plays games with keys scripted beforehand and looks at score and screen while they run. A test
// fills a KeyScript, whose keys and checks take their turn at the game's key waits, then calls
// play_game; the checks store what they see in locals, to be compared after the call. A game
// returns once all sixteen animals are home, so a test that steers the caribou itself ends its
// route at (500, 300) and leaves the others to place_animals. The ESC tests run the game in a
// child process, since ESC ends the program.
TEST_F(GameTest, EachGameAddsExactlySixteenCorrect) {
    KeyScript script;
    place_animals(script);
    place_animals(script);
    game::play_game();
    EXPECT_EQ(score.correct, 16);
    EXPECT_EQ(score.missed, 0);
    game::play_game();
    EXPECT_EQ(score.correct, 32);
    EXPECT_EQ(count_colour(0), platform::screen_width * platform::screen_height)
        << "a game ends with the screen cleared";
}

TEST_F(GameTest, TheSilhouetteStartsInTheMiddleOfTheField) {
    KeyScript script;
    std::optional<Position> at_start;
    script.check([&] { at_start = silhouette_on_screen(); });
    place_animals(script);
    game::play_game();
    EXPECT_EQ(at_start, Position(240, 220));
}

// The caribou is placed first; the skunk's space lies straight above the
// start. Entering at its top-left corner from the left:
TEST_F(GameTest, AWrongSpaceCountsAMissPrintsItsMessageAndPushesTheSilhouette) {
    const game::AnimalSpace &skunk = game::space_of(Animal::skunk);
    KeyScript script;
    std::optional<Position> after_miss, after_left, after_left_up;
    // No real count is -1, so a check that never ran cannot pass for one that did.
    int missed_after_left = -1;
    std::vector<int> message_colours;
    // The push adds 10 on both axes, so (240, 140) becomes (250, 150). Left gives (245, 150),
    // still 10 rows below the window's top and so outside it. Up gives (245, 145), the window's
    // far corner, hence a second miss and a push to (255, 155), where the closing route starts.
    script.keys(route(start_position, {235, 140}))
        .keys(arrow(right)) // into (240, 140)
        .check([&] {
            after_miss = silhouette_on_screen();
            message_colours = colours_in({skunk.message_x, skunk.message_y, 400, 200});
        })
        .keys(arrow(left))
        .check([&] {
            after_left = silhouette_on_screen();
            missed_after_left = score.missed;
        })
        .keys(arrow(up))
        .check([&] { after_left_up = silhouette_on_screen(); })
        .keys(route({255, 155}, {500, 300}));
    place_animals(script, 1);
    game::play_game();

    EXPECT_EQ(after_miss, Position(250, 150));
    EXPECT_NE(std::find(message_colours.begin(), message_colours.end(), 15), message_colours.end());
    EXPECT_EQ(after_left, Position(245, 150));
    EXPECT_EQ(missed_after_left, 1) << "one step left alone counts nothing";
    EXPECT_EQ(after_left_up, Position(255, 155)) << "left and up re-enter and push again";
    EXPECT_EQ(score.missed, 2);
    EXPECT_EQ(score.correct, 16);
}

// The box's pixels, row by row.
std::vector<int> pixels_in(Box box) {
    std::vector<int> pixels;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            pixels.push_back(shown().pixel(x, y));
    return pixels;
}

// The message is printed over the pushed silhouette; when the silhouette moves
// on, its exclusive-or goes through the message's ink too.
TEST_F(GameTest, AMessageOverThePushedSilhouetteKeepsItsInkExclusiveOredOnceItMovesOn) {
    const game::AnimalSpace &skunk = game::space_of(Animal::skunk);
    const Box message_box = {skunk.message_x, skunk.message_y, 400, 200};
    const Position pushed = {250, 150};
    std::vector<int> after_moving_on;
    KeyScript script;
    script
        .keys(route(start_position, {235, 140}) + arrow(right)) // into the skunk's space
        .keys(route(pushed, {400, 300}))
        .check([&] { after_moving_on = pixels_in(message_box); })
        .keys(route({400, 300}, {500, 300}));
    place_animals(script, 1);
    game::play_game();

    auto print_message = [&] {
        platform::setcolor(15);
        platform::text_cursor = {skunk.message_x, skunk.message_y};
        platform::print_at_cursor(platform::text_cursor, "%s", skunk.message);
    };
    // Printed on an empty screen, the message yields a mask of its own ink; printed over the
    // field, it yields the pixels expected wherever the silhouette changed nothing.
    platform::clearviewport();
    print_message();
    const std::vector<int> message_ink = pixels_in(message_box);
    game::draw_play_field();
    print_message();
    std::vector<int> expected = pixels_in(message_box);
    int overlapped = 0;
    for (int y = message_box.top, i = 0; y <= message_box.bottom; ++y)
        for (int x = message_box.left; x <= message_box.right; ++x, ++i) {
            const bool under_silhouette = x >= pushed.first && x < pushed.first + 40 &&
                                          y >= pushed.second && y < pushed.second + 40;
            // Away from the ink the two toggles of the silhouette cancel out. An ink pixel was
            // written as 15 after the first toggle, so only the second acts on it: 15 ^ 15 = 0
            // under a white pixel, 15 ^ 0 = 15 under an empty one.
            if (under_silhouette && message_ink[i] == 15) {
                // 0, a hole, for a white silhouette
                expected[i] =
                    15 ^ silhouette_pixel(Animal::caribou, x - pushed.first, y - pushed.second);
                ++overlapped;
            }
        }
    // Without overlap the expected pixels would be plain field and message, and the comparison
    // would prove nothing about the exclusive-or.
    EXPECT_GT(overlapped, 10) << "the message must run under the silhouette";
    EXPECT_EQ(after_moving_on, expected);
}

// After a miss the screen is the field, the silhouette at its pushed place
// and the space's message over it: nothing else, nothing redrawn.
TEST_F(GameTest, AMissLeavesTheFieldTheSilhouetteAndTheMessage) {
    const game::AnimalSpace &polar_bear = game::space_of(Animal::polar_bear);
    std::vector<std::uint8_t> after_miss;
    KeyScript script;
    script.keys(route(start_position, {135, 100}) + arrow(right))
        .check([&] { after_miss.assign(shown().pixels.begin(), shown().pixels.end()); })
        .keys(route({150, 110}, {500, 300}));
    place_animals(script, 1);
    game::play_game();

    // The order matters: the message goes on after the silhouette, so its ink stays 15 on top.
    // Toggling last would turn the ink to 15 ^ 15 = 0 where a white pixel meets it.
    game::draw_play_field();
    pictures::toggle_silhouette(Animal::caribou, 150, 110);
    platform::setcolor(15);
    platform::text_cursor = {polar_bear.message_x, polar_bear.message_y};
    platform::print_at_cursor(platform::text_cursor, "NO. This is POLAR BEAR's space.");
    EXPECT_TRUE(std::equal(after_miss.begin(), after_miss.end(), shown().pixels.begin()));
    EXPECT_EQ(score.missed, 1);
}

// Messages are never erased until the animal is placed: a second space's
// message joins the first, and a further miss prints the same text again.
TEST_F(GameTest, WrongSpaceMessagesPileUpUntilThePlacement) {
    const game::AnimalSpace &polar_bear = game::space_of(Animal::polar_bear);
    const game::AnimalSpace &skunk = game::space_of(Animal::skunk);
    auto message_ink = [](const game::AnimalSpace &s) {
        return count_colour(15, {s.message_x, s.message_y, s.message_x + 150, s.message_y + 12});
    };
    int polar_bear_ink = 0, both_polar_bear = 0, both_skunk = 0, again_polar_bear = 0;
    KeyScript script;
    // Three entries make three misses: the polar bear's space at (140, 100), the skunk's at (240,
    // 140), then the polar bear's again. The pushes add 10 to both coordinates, so the routes that
    // follow start at (150, 110), (250, 150) and (150, 110).
    script.keys(route(start_position, {135, 100}) + arrow(right))
        .check([&] { polar_bear_ink = message_ink(polar_bear); })
        .keys(route({150, 110}, {235, 140}) + arrow(right))
        .check([&] {
            both_polar_bear = message_ink(polar_bear);
            both_skunk = message_ink(skunk);
        })
        .keys(route({250, 150}, {135, 100}) + arrow(right))
        .check([&] { again_polar_bear = message_ink(polar_bear); })
        .keys(route({150, 110}, {500, 300}));
    place_animals(script, 1);
    game::play_game();
    EXPECT_GT(polar_bear_ink, 50);
    EXPECT_EQ(both_polar_bear, polar_bear_ink) << "the first message stays";
    EXPECT_GT(both_skunk, 50) << "the second joins it";
    EXPECT_EQ(again_polar_bear, polar_bear_ink) << "the same text at the same place";
    EXPECT_EQ(score.missed, 3);
}

TEST_F(GameTest, CodesOtherThanTheArrowsNeitherMoveNorCount) {
    std::vector<std::uint8_t> before, after;
    KeyScript script;
    // The extended code takes 'a' as its second code. 'H' is 72 and 'P' is 80, so 71, 73, 79 and
    // 81 are their direct neighbours, and the small letters show that case matters.
    script.check([&] { before.assign(shown().pixels.begin(), shown().pixels.end()); })
        .keys({key_code::extended, 'a', key_code::enter, 8, 1, 71, 73, 79, 81, 255, 'h', 'k', 'm',
               'p'})
        .check([&] { after.assign(shown().pixels.begin(), shown().pixels.end()); });
    place_animals(script);
    game::play_game();
    EXPECT_TRUE(before == after);
    EXPECT_EQ(score.missed, 0);
}

TEST_F(GameTest, CapitalLettersHKMPMoveLikeTheArrows) {
    struct Case {
        int key;
        Position expected;
    };
    // An arrow comes as the extended code followed by a scan code, and the four scan codes equal
    // these capitals' character codes: up is 72, which is 'H'. A bare letter therefore moves the
    // silhouette by the same 5 pixels.
    const Case cases[] = {
        {'H', {240, 215}},
        {'K', {235, 220}},
        {'M', {245, 220}},
        {'P', {240, 225}}
    };
    std::vector<std::optional<Position>> seen;
    KeyScript script;
    for (const Case &c : cases) {
        script.keys({c.key}).check([&] { seen.push_back(silhouette_on_screen()); });
        // Back to the start, so that the next key is judged from (240, 220) too.
        script.keys(route(c.expected, start_position));
    }
    place_animals(script);
    game::play_game();
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(seen.at(i), cases[i].expected) << char(cases[i].key);
}

TEST_F(GameTest, KeysQueuedDuringThePictureActOnTheNextSilhouette) {
    bool queued = false;
    // The flag lets only the first pause, the caribou's, queue keys; queued again at later pauses,
    // they would steer the animals that come after the polar bear.
    headless::set_pause_observer([&](int ms) {
        EXPECT_EQ(ms, 1600);
        if (!queued)
            for (int code : route_home(Animal::polar_bear))
                platform::queue_key(code);
        queued = true;
    });
    int correct_at_next_wait = -1;
    KeyScript script;
    // The check gets its turn only when the game has used up the keys queued during the pause, and
    // by then two animals are home. The script therefore goes on with animal 2.
    script.keys(route_home(Animal::caribou)).check([&] { correct_at_next_wait = score.correct; });
    place_animals(script, 2);
    game::play_game();
    EXPECT_EQ(correct_at_next_wait, 2) << "the polar bear was placed without a wait";
    EXPECT_EQ(score.correct, 16);
}

TEST_F(GameTest, EachPictureIsShownAtItsPlaceForTheWholePause) {
    std::vector<Box> picture_boxes;
    std::vector<AnimalColours> picture_colours;
    long long paused = 0;
    headless::set_pause_observer([&](int ms) {
        paused += ms;
        // During the pause the picture is the only ink, so the ink's bounds give its place. The
        // crafted pictures are 10 by 10 and show their main colour at the top left and their mark
        // at the bottom left.
        const Box ink = ink_box();
        picture_boxes.push_back(ink);
        picture_colours.push_back(
            {shown().pixel(ink.left, ink.top), shown().pixel(ink.left, ink.bottom)});
    });
    KeyScript script;
    place_animals(script);
    game::play_game();
    // A wrong count must stop the test here, since the loop below indexes by animal number. That
    // works because the pauses come in the order of the animals.
    ASSERT_EQ(picture_boxes.size(), 16u);
    EXPECT_EQ(paused, 16 * 1600);
    for (int a = 0; a < pictures::animal_count; ++a) {
        const auto animal = static_cast<Animal>(a);
        const int x = game::space_of(animal).picture_x, y = game::space_of(animal).picture_y;
        EXPECT_TRUE(picture_boxes[a] == (Box{x, y, x + 9, y + 9})) << "animal " << a;
        EXPECT_EQ(picture_colours[a].main, animal_colours(animal).main) << "animal " << a;
        EXPECT_EQ(picture_colours[a].mark, animal_colours(animal).mark) << "animal " << a;
    }
}

TEST_F(GameTest, TheSilhouetteLeavesTheScreenAndComesBack) {
    std::vector<std::optional<Position>> seen;
    auto look = [&] { seen.push_back(silhouette_on_screen()); };
    KeyScript script;
    // Keys carry only relative steps, so each route has to start where the one before it ended.
    script.keys(route(start_position, {0, 220})).check(look);
    script.keys(arrow(left)).check(look);
    script.keys(route({-5, 220}, {-300, 220})).check(look);
    script.keys(route({-300, 220}, {0, 220})).check(look);
    script.keys(route({0, 220}, {240, 520})).check(look); // below: rows cut off
    // Only rows 470 to 479 fit on the screen, yet the silhouette is found here; at x = -5, by
    // contrast, no position is found at all.
    script.keys(route({240, 520}, {240, 470})).check(look);
    script.keys(route({240, 470}, {500, 300}));
    place_animals(script, 1);
    game::play_game();
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0], Position(0, 220));
    EXPECT_EQ(seen[1], std::nullopt);
    EXPECT_EQ(seen[2], std::nullopt);
    EXPECT_EQ(seen[3], Position(0, 220));
    EXPECT_EQ(seen[4], std::nullopt);
    EXPECT_EQ(seen[5], Position(240, 470));
    EXPECT_EQ(score.missed, 0);
}

struct EscAt {
    bool hide_names;
    int placement; // 0 for the caribou, 15 for the squirrel
    friend void PrintTo(const EscAt &c, std::ostream *os) {
        *os << (c.hide_names ? "second" : "first") << " game, placement " << c.placement;
    }
};

// Not built on GameTest: graphics and silhouettes are set up inside the child, the process that
// ESC ends.
class EscInAGame : public ::testing::TestWithParam<EscAt> {};

TEST_P(EscInAGame, EndsTheProgramWithStatusOneAtTheFirstKeyWait) {
    // Held in the test's own scope, the directory outlasts the child that needs the artwork in it.
    ScratchDirectory directory;
    write_crafted_artwork(directory);
    const EscAt c = GetParam();
    const ChildResult result = run_in_child([&] {
        start_headless_graphics();
        pictures::load_silhouettes();
        game::hide_names = c.hide_names;
        KeyScript script;
        // Places the animals from 0 up to, but not including, c.placement, so ESC comes while that
        // animal is being steered. For 0 no animal is placed and ESC meets the game's first wait.
        place_animals(script, 0, c.placement);
        script.keys({key_code::esc});
        game::play_game();
    });
    EXPECT_EQ(result.exit_status, 1);
}

// ESC's code coming as the second code of an extended key quits like ESC.
TEST(EscAsASecondCode, EndsTheProgramWithStatusOne) {
    ScratchDirectory directory;
    write_crafted_artwork(directory);
    const ChildResult result = run_in_child([] {
        start_headless_graphics();
        pictures::load_silhouettes();
        KeyScript script;
        script.keys({key_code::extended, key_code::esc});
        game::play_game();
    });
    EXPECT_EQ(result.exit_status, 1);
}

// First, middle and last placement with names shown; first and last with names hidden.
INSTANTIATE_TEST_SUITE_P(Placements, EscInAGame,
                         ::testing::Values(EscAt{false, 0}, EscAt{false, 7}, EscAt{false, 15},
                                           EscAt{true, 0}, EscAt{true, 15}));

} // namespace
