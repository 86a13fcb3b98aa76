// The whole program on the headless backend, from the title to the normal
// end, with the screen checked at every wait outside the games.
#include "backends/headless/headless_backend.h"
#include "child_process.h"
#include "game/animal_spaces.h"
#include "game/score.h"
#include "game_fixture.h"
#include "pictures/program_palette.h"
#include "pictures/silhouette_store.h"
#include "platform/ega_colour.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/screen.h"
#include "platform/text_cursor.h"
#include "shell/program_sequence.h"

#include <array>
#include <chrono>
#include <functional>

namespace {

using namespace testing_support;
using namespace platform;
using pictures::Animal;

// Pixels and palette are kept apart because a page is compared in two ways: its pixels against a
// page drawn by hand, its sixteen palette entries against the palette expected at that moment.
struct Snapshot {
    std::vector<std::uint8_t> pixels;
    std::array<std::uint8_t, 16> palette{};
};

// Copies the pixels into a new vector instead of keeping a view of the screen, so a page taken at
// one wait survives everything drawn later and can be compared once the program has ended.
Snapshot snapshot() {
    return {
        {shown().pixels.begin(), shown().pixels.end()},
        shown().palette
    };
}

// Moves the shared text cursor first, then prints there in whatever font and colour are currently
// set. The text goes through "%s", so a percent sign in it would be printed and not read as a
// format.
void text_at(int x, int y, const char *text) {
    platform::text_cursor = {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
    platform::print_at_cursor(platform::text_cursor, "%s", text);
}

// Leaves the small font and its colour set, so the pages call it last; text drawn after it would
// come out in the wrong style.
void prompt(int colour) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 4);
    setcolor(colour);
    text_at(230, 460, "PRESS A KEY or ESC to quit.");
}

// Each expected page drawn by hand on a blank screen, from the texts as the
// player must see them.
void expected_title() {
    // Each word is drawn twice, the second time 6 pixels right and down in colour 12. The order
    // matters: where the two overlap, the later colour must cover colour 14.
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
    setcolor(14);
    text_at(210, 140, "ANIMAL");
    text_at(80, 280, "KORVALEMBITRUS");
    setcolor(12);
    text_at(216, 146, "ANIMAL");
    text_at(86, 286, "KORVALEMBITRUS");
    prompt(15);
}

// Lines are 18 pixels apart, and the font and colour stay set for the caller's next text, which is
// how "GOOD LUCK!" gets its style.
void expected_lines(int y, std::initializer_list<const char *> lines) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(15);
    for (const char *line : lines) {
        text_at(0, y, line);
        y += 18;
    }
}

void expected_first_page() {
    expected_lines(
        100, {"A number of rectangles will be displayed", "on the screen. Each rectangle has an",
              "animal's name printed within it. One", "of the animal's silhouettes will appear",
              "in the middle of the screen. Use the UP,",
              "DOWN, LEFT, RIGHT arrow keys to move the", "animal to its proper place."});
    // The seven lines above start at 100, so the last is at 208 and an eighth would be at 226;
    // starting at 244 leaves exactly one blank line.
    expected_lines(244,
                   {"If you enter the wrong rectangle a", "message will tell you so. Exit that",
                    "rectangle by using the DOWN and RIGHT", "arrow keys. If you don't you may be",
                    "debited with an extra MISS!"});
    text_at(230, 360, "GOOD LUCK!");
    prompt(15);
}

void expected_second_page() {
    expected_lines(100, {"This time a number of rectangles will be",
                         "displayed on the screen as before, BUT",
                         "no names are printed within it.Use the",
                         "UP, DOWN, LEFT, RIGHT arrow to move the", "animal to its proper place."});
    text_at(230, 260, "GOOD LUCK!");
    prompt(15);
}

void expected_score_lines(int correct, int missed) {
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(15);
    char line[64];
    std::snprintf(line, sizeof line, "YOU GOT %d ANIMALS CORRECT.", correct);
    text_at(100, 200, line);
    std::snprintf(line, sizeof line, "YOU MISSED %d ANIMALS.", missed);
    text_at(100, 218, line);
}

// Returns the drawing as a function for drawn() to call after clearing. The counts are captured by
// value, since the function outlives this call.
std::function<void()> expected_score_page(int correct, int missed) {
    return [=] {
        expected_score_lines(correct, missed);
        prompt(15);
    };
}

// Differs from a score page only in its last line: other words, colour 11, and 5 pixels lower.
std::function<void()> expected_closing(int correct, int missed) {
    return [=] {
        expected_score_lines(correct, missed);
        settextstyle(SMALL_FONT, HORIZ_DIR, 4);
        setcolor(11);
        text_at(230, 465, "Press a key to exit.");
    };
}

// Needs graphics to be started. Clearing first keeps one expected page from showing through the
// next; only pixels are returned, as the palette is checked separately.
std::vector<std::uint8_t> drawn(const std::function<void()> &draw) {
    clearviewport();
    draw();
    return {shown().pixels.begin(), shown().pixels.end()};
}

// Narrows the entries to bytes so they compare directly with the palette in a Snapshot.
std::array<std::uint8_t, 16> palette_values(const palettetype &p) {
    std::array<std::uint8_t, 16> values{};
    for (int i = 0; i < 16; ++i)
        values[i] = static_cast<std::uint8_t>(p.colors[i]);
    return values;
}

// One game: the caribou's placement takes `misses` trips into the polar
// bear's space first; the other animals go straight home.
void play_a_game(KeyScript &script, int misses, std::vector<Snapshot> *field_at_start = nullptr) {
    std::vector<int> caribou;
    Position at = start_position;
    for (int i = 0; i < misses; ++i) {
        // The route stops at x 135, one step short, and the single right arrow then enters at
        // (140, 100). That miss pushes the silhouette to (150, 110), where the next trip or the
        // way home has to start.
        caribou = caribou + route(at, {135, 100}) + arrow(right);
        at = {150, 110};
    }
    caribou = caribou + route(at, {500, 300});
    // The check is added before the caribou's keys, so it sees the field at the game's first wait,
    // before the silhouette has moved.
    if (field_at_start)
        script.check([field_at_start] { field_at_start->push_back(snapshot()); });
    script.keys(caribou);
    place_animals(script, 1);
}

class WholeProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        write_crafted_artwork(directory);
        reset_program_state();
    }
    // A member, not a local of SetUp, so the artwork's directory lasts as long as the test that
    // runs the program.
    ScratchDirectory directory;
};

// Runs in this process, not in a child, because the normal end returns from run_program and the
// snapshots must still be at hand afterwards.
TEST_F(WholeProgram, RunsFromTheTitleToTheNormalEndShowingEveryPageAsItShould) {
    std::vector<Snapshot> pages, fields;
    auto keep_page = [&] { pages.push_back(snapshot()); };
    int waits_outside_games = 0;
    auto outside = [&] { ++waits_outside_games; };
    KeyScript script;
    script.check(keep_page).check(outside).keys({' '});             // title
    script.check(keep_page).check(outside).keys({key_code::enter}); // first instructions
    play_a_game(script, 2, &fields);
    script.check(keep_page).check(outside).keys({'x'}); // first score
    script.check(keep_page).check(outside).keys({'y'}); // second instructions
    script.check(keep_page).check(outside).keys({'z'}); // and its prompt again
    play_a_game(script, 1, &fields);
    script.check(keep_page).check(outside).keys({'q'}); // second score
    script.check(keep_page).check(outside).keys(
        {platform::key_code::esc}); // closing prompt: ESC ends normally

    const auto started = std::chrono::steady_clock::now();
    const int status = shell::run_program();
    const auto real_ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    RecordProperty("real_ms", static_cast<int>(real_ms.count()));
    RecordProperty("virtual_ms", static_cast<int>(headless::virtual_ms()));

    EXPECT_EQ(status, 0);
    EXPECT_EQ(waits_outside_games, 7);
    // Two games of 16 pictures at 1600 ms each make 51200 ms on the virtual clock.
    EXPECT_EQ(headless::virtual_ms(), 32 * 1600) << "one pause per picture, no real time";
    // These two stop the test on a wrong count, because the code below indexes pages up to 6 and
    // fields up to 1.
    ASSERT_EQ(pages.size(), 7u);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(count_colour(0), platform::screen_width * platform::screen_height)
        << "the normal end clears the screen";
    for (void *block : pictures::silhouette_store.slots)
        EXPECT_EQ(block, nullptr) << "the normal end releases the silhouettes";

    // Compare with the pages drawn by hand, under a fresh graphics start.
    start_headless_graphics();
    EXPECT_EQ(pages[0].palette, ega_default_palette) << "the title's palette";
    EXPECT_EQ(pages[0].pixels, drawn(expected_title)) << "title";
    // Starts at 1 because the title, page 0, is still shown in the default palette.
    for (std::size_t i = 1; i < pages.size(); ++i)
        EXPECT_EQ(pages[i].palette, palette_values(pictures::program_palette)) << "page " << i;
    EXPECT_EQ(pages[1].pixels, drawn(expected_first_page)) << "first instructions";
    EXPECT_EQ(pages[2].pixels, drawn(expected_score_page(16, 2))) << "first score";
    EXPECT_EQ(pages[3].pixels, drawn(expected_second_page)) << "second instructions";
    EXPECT_EQ(pages[4].pixels, drawn(expected_second_page)) << "its prompt shown again";
    EXPECT_EQ(pages[5].pixels, drawn(expected_score_page(16, 1)))
        << "second score: that game alone";
    EXPECT_EQ(pages[6].pixels, drawn(expected_closing(16, 1))) << "closing prompt";

    // The first game's field carries the names, the second's does not.
    const game::AnimalSpace &deer = game::space_of(Animal::deer);
    // Counts pixels of colour 15 strictly inside the deer's rectangle; the edges are skipped so
    // that its outline can't be taken for a name.
    auto label_pixels = [&](const Snapshot &s) {
        int n = 0;
        for (int y = deer.rect_top + 1; y < deer.rect_bottom; ++y)
            for (int x = deer.rect_left + 1; x < deer.rect_right; ++x)
                n += s.pixels[y * platform::screen_width + x] == 15;
        return n;
    };
    EXPECT_GT(label_pixels(fields[0]), 10);
    EXPECT_EQ(label_pixels(fields[1]), 0);
    stop_headless_graphics();
}

// Every wait of a run: the seven prompts and the first key wait of each game.
struct EscCase {
    const char *name;
    int prompts_before;  // prompts passed before the ESC
    int games_before;    // games played before the ESC
    int expected_status; // 1: the quit path; 10: the normal end
    // Test names already say which case; print no bytes.
    friend void PrintTo(const EscCase &c, std::ostream *os) { *os << c.name; }
};

class EscAnywhere : public ::testing::TestWithParam<EscCase> {};

// Each case needs a child process because the quit path ends the process itself.
TEST_P(EscAnywhere, QuitsWithStatusOneExceptAtTheClosingPrompt) {
    ScratchDirectory directory;
    write_crafted_artwork(directory);
    const EscCase c = GetParam();
    const ChildResult result = run_in_child([&] {
        reset_program_state();
        KeyScript script;
        // Prompts before each game: title and first page; after it: score,
        // second page twice; after the second: score and closing.
        const int prompts_before_game[2] = {2, 5};
        int prompts = 0, games = 0;
        while (prompts < c.prompts_before || games < c.games_before) {
            // Plays a game only once its prompts have been passed. For FirstScore (2, 1) two keys
            // are scripted, then a game, and ESC meets the score page; for FirstGame (2, 0) the
            // loop ends after two keys, so ESC comes at the game's first wait. Testing games < 2
            // first keeps the array index in range.
            if (games < 2 && prompts == prompts_before_game[games] && games < c.games_before) {
                play_a_game(script, 0);
                ++games;
            } else {
                script.keys({'k'});
                ++prompts;
            }
        }
        script.keys({platform::key_code::esc});
        // Adding 10 tells a return from an exit inside the program: a normal end gives 10, while a
        // plain 1 can only come from a run that never returned here.
        std::exit(10 + shell::run_program());
    });
    EXPECT_EQ(result.exit_status, c.expected_status) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Waits, EscAnywhere,
    ::testing::Values(EscCase{"Title", 0, 0, 1}, EscCase{"FirstInstructions", 1, 0, 1},
                      EscCase{"FirstGame", 2, 0, 1}, EscCase{"FirstScore", 2, 1, 1},
                      EscCase{"SecondInstructions", 3, 1, 1},
                      EscCase{"SecondInstructionsAgain", 4, 1, 1}, EscCase{"SecondGame", 5, 1, 1},
                      EscCase{"SecondScore", 5, 2, 1},
                      EscCase{"ClosingPromptEndsNormally", 6, 2, 10}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ClosingPrompt, AnyKeyTakesTheNormalEnd) {
    // The list includes ESC, which quits at every other wait, and the extended code alone, the
    // first half of an arrow key with no second code after it. The letter is written as an int
    // because all elements of the list must have one type.
    for (int key : {platform::key_code::esc, int{'a'}, platform::key_code::extended,
                    platform::key_code::enter}) {
        ScratchDirectory directory;
        write_crafted_artwork(directory);
        const ChildResult result = run_in_child([key] {
            reset_program_state();
            KeyScript script;
            script.keys({'k'}).keys({'k'});
            play_a_game(script, 0);
            // One key for the score page and two for the second instructions, which wait twice.
            script.keys({'k'}).keys({'k'}).keys({'k'});
            play_a_game(script, 0);
            script.keys({'k'}).keys({key});
            std::exit(10 + shell::run_program());
        });
        EXPECT_EQ(result.exit_status, 10) << "key " << key;
    }
}

} // namespace
