// What happens when graphics cannot start, and the two ways out of the program.
#include "backends/headless/headless_backend.h"
#include "child_process.h"
#include "headless_session.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/screen.h"
#include "scratch_directory.h"
#include "shell/screens.h"
#include "shell/shutdown.h"
#include "shell/startup.h"

#include <gtest/gtest.h>

#include <ostream>

#include <fstream>

namespace {

using namespace testing_support;
namespace headless = platform::headless;

// Compared whole with standard output, newlines included, so a failed start may print nothing else
// there; the particular reason is looked for on standard error.
constexpr const char *bgi_error = "\nBGI Error: Graphics not initialized (use 'initgraph')\n\n";

// The first thing the program draws after graphics start: the title screen.
ChildResult start_then_title() {
    // The queued ESC ends the child at the title's key wait when graphics did start. Should
    // title_screen return instead, run_in_child would exit with 0, which differs from both the 1
    // and the 255 that the tests expect.
    return run_in_child([] {
        start_headless_graphics();
        headless::push_keys({platform::key_code::esc});
        shell::title_screen();
    });
}

struct BrokenDriver {
    const char *name;
    std::vector<unsigned char> contents; // empty: no file at all
    const char *reason;                  // what standard error must mention
    // Test names already say which case; print no bytes.
    friend void PrintTo(const BrokenDriver &c, std::ostream *os) { *os << c.name; }
};

class FailedStart : public ::testing::TestWithParam<BrokenDriver> {};

TEST_P(FailedStart, EndsAtTheFirstDrawingWithTheLibraryMessageAndStatus255) {
    // The directory starts without the data files and gets only the small font, so the driver is
    // the one file each case decides on.
    ScratchDirectory directory(ScratchDirectory::DataFiles::left_out);
    directory.copy_game_file(platform::small_font_file_name);
    if (!GetParam().contents.empty())
        directory.write_file(platform::driver_file_name, GetParam().contents);

    const ChildResult result = start_then_title();
    EXPECT_EQ(result.exit_status, 255);
    EXPECT_EQ(result.out, bgi_error);
    EXPECT_NE(result.err.find(platform::driver_file_name), std::string::npos) << result.err;
    EXPECT_NE(result.err.find(GetParam().reason), std::string::npos) << result.err;
    // Exactly one newline: the complaint is a single line, however the driver fails.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

// Changes one byte of the real driver and keeps the rest, so a rejection can only come from that
// byte. at() throws if the file could not be read or is too short.
std::vector<unsigned char> real_driver_with(std::size_t at, unsigned char value) {
    std::ifstream file(game_directory() / platform::driver_file_name, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    bytes.at(at) = value;
    return bytes;
}

// The cases are built while the tests are being registered, before any test body runs, so the real
// driver must already be readable then.
INSTANTIATE_TEST_SUITE_P(
    Drivers, FailedStart,
    ::testing::Values(
        BrokenDriver{
            "Missing", {},
             "not found"
},
        BrokenDriver{"NotADriver", {'M', 'Z', 0, 0, 1, 2, 3}, platform::driver_file_name},
        BrokenDriver{"WrongMagic", real_driver_with(0, 'X'), platform::driver_file_name},
        BrokenDriver{"WrongVersion", real_driver_with(8, 99), platform::driver_file_name}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FailedStartWithoutDisplay, EndsWithStatus255AndSaysThereIsNoDisplay) {
    ScratchDirectory directory;
    const ChildResult result = run_in_child([] {
        reset_program_state();
        // Switched off before graphics_start, so that the start itself meets the missing display.
        headless::set_display_available(false);
        shell::graphics_start();
        shell::title_screen();
    });
    EXPECT_EQ(result.exit_status, 255);
    EXPECT_EQ(result.out, bgi_error);
    EXPECT_NE(result.err.find("no display"), std::string::npos) << result.err;
}

TEST(QuitPath, EscAtTheTitleExitsOneBeforeAnySilhouetteExists) {
    ScratchDirectory directory;
    const ChildResult result = start_then_title();
    EXPECT_EQ(result.exit_status, 1);
    // Empty output tells this quit from a failed start, which prints the BGI message.
    EXPECT_EQ(result.out, "");
}

TEST(QuitPath, ClosingTheWindowAtAPromptOrInAPauseExitsOne) {
    ScratchDirectory directory;
    for (bool in_pause : {false, true}) {
        const ChildResult result = run_in_child([in_pause] {
            start_headless_graphics();
            // The request is already pending when the wait begins, and the wait must still act on
            // it. If delay or getch simply returned, the child would end with 0 instead of 1.
            headless::request_close();
            if (in_pause)
                platform::delay(1600);
            else
                platform::getch();
        });
        EXPECT_EQ(result.exit_status, 1) << (in_pause ? "in a pause" : "at a key wait");
    }
}

TEST(NormalEnd, ReturnsToTheCallerWithTheScreenCleared) {
    ScratchDirectory directory;
    const ChildResult result = run_in_child([] {
        start_headless_graphics();
        platform::setcolor(15);
        // Something must be on the screen first, or the check for a cleared one would pass without
        // any clearing.
        platform::rectangle(0, 0, 10, 10);
        shell::normal_end();
        // Status 42 is reached only if normal_end returns and every pixel has colour 0. A leftover
        // pixel lets the body run out, which gives 0.
        if (count_colour(0) == platform::screen_width * platform::screen_height)
            std::exit(42);
    });
    EXPECT_EQ(result.exit_status, 42);
}

} // namespace
