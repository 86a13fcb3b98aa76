// What the program still holds when it ends early: looked at in the child,
// by an exit handler that runs after the program's own last step.
#include "backends/headless/headless_backend.h"
#include "bmp_writer.h"
#include "child_process.h"
#include "game_fixture.h"
#include "pictures/silhouette_store.h"
#include "shell/program_sequence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace testing_support;
using pictures::Animal;
using platform::key_code::esc;

int open_files() {
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

int files_at_start = 0;

// Runs at exit, after the program's last step: what is still held, and
// whether the screen last shown was the cleared one.
void report_what_is_left() {
    int held = 0;
    for (void *slot : pictures::silhouette_store.slots)
        held += slot != nullptr;
    std::fprintf(stderr, "left: %d silhouettes, display %s, screen %s, %d files\n", held,
                 platform::headless::display_open() ? "open" : "closed",
                 count_colour(0) == platform::screen_width * platform::screen_height ? "cleared"
                                                                                     : "drawn",
                 open_files() - files_at_start);
}

struct EndCase {
    const char *name;
    void (*script)(KeyScript &);
    const char *left; // what the exit handler must find
    friend void PrintTo(const EndCase &c, std::ostream *os) { *os << c.name; }
};

void esc_at_the_title(KeyScript &script) {
    script.keys({esc});
}

void esc_at_the_first_page(KeyScript &script) {
    script.keys({'k'}).keys({esc});
}

void esc_in_play(KeyScript &script) {
    script.keys({'k'}).keys({'k'}).keys(arrow(right)).keys({esc});
}

// ESC pressed while the caribou's picture is shown: queued, it ends the
// program at the polar bear's first key wait.
void esc_in_a_pause(KeyScript &script) {
    script.keys({'k'}).keys({'k'}).keys(route_home(Animal::caribou));
    platform::headless::set_pause_observer([](int) { platform::headless::push_keys({esc}); });
}

void window_closed_in_a_pause(KeyScript &script) {
    script.keys({'k'}).keys({'k'}).keys(route_home(Animal::caribou));
    platform::headless::set_pause_observer([](int) { platform::headless::request_close(); });
}

// The fifth silhouette file is too large for the free memory: its message,
// one key, and the end, with the four loaded blocks kept as documented.
void memory_failure_while_loading(KeyScript &script) {
    script.keys({'k'}).keys({esc});
}

class EarlyEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(EarlyEnd, ReleasesWhatTheProgramHeldAndClosesTheDisplay) {
    const EndCase c = GetParam();
    ScratchDirectory directory;
    write_crafted_artwork(directory);
    if (c.script == memory_failure_while_loading)
        bmp::write_bmp4((directory.path() / pictures::silhouette_files[4].file).string(),
                        {1000, 1000, std::vector<std::uint8_t>(1000 * 1000)});
    const ChildResult result = run_in_child([&] {
        reset_program_state();
        KeyScript script;
        c.script(script);
        files_at_start = open_files();
        std::atexit(report_what_is_left);
        std::exit(10 + shell::run_program());
    });
    EXPECT_EQ(result.exit_status, 1) << result.err;
    EXPECT_EQ(result.err, std::string("left: ") + c.left + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EarlyEnd,
    ::testing::Values(EndCase{"EscAtTheTitle", esc_at_the_title,
                              "0 silhouettes, display closed, screen cleared, 0 files"},
                      EndCase{"EscAtAPrompt", esc_at_the_first_page,
                              "0 silhouettes, display closed, screen cleared, 0 files"},
                      EndCase{"EscInPlay", esc_in_play,
                              "0 silhouettes, display closed, screen cleared, 0 files"},
                      EndCase{"EscInAPause", esc_in_a_pause,
                              "0 silhouettes, display closed, screen cleared, 0 files"},
                      EndCase{"WindowClosedInAPause", window_closed_in_a_pause,
                              "0 silhouettes, display closed, screen cleared, 0 files"},
                      EndCase{"MemoryFailure", memory_failure_while_loading,
                              "4 silhouettes, display closed, screen cleared, 0 files"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
