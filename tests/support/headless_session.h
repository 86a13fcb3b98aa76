// Graphics started on the headless backend, with the program's shared state
// as a fresh process has it, and a few ways of looking at the screen.
#pragma once

#include "platform/screen.h"
#include "scratch_directory.h"
#include "screen_probe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// The program's shared state as a fresh process has it: keys and clock of
// the headless backend, score, flags, text cursor and the silhouette store.
void reset_program_state();
// The reset, then graphics started as the program starts them.
void start_headless_graphics();
// Releases the silhouettes and leaves graphics.
void stop_headless_graphics();

// A test with its own working directory and graphics started in it.
class HeadlessTest : public ::testing::Test {
  protected:
    void SetUp() override { start_headless_graphics(); }
    void TearDown() override { stop_headless_graphics(); }
    ScratchDirectory directory;
};

const platform::Screen &shown();

// The probe's questions, asked of the screen the program draws on.
inline int count_colour(int colour, Box box = whole_screen) {
    return count_colour(shown(), colour, box);
}
inline Box ink_box(Box within = whole_screen) {
    return ink_box(shown(), within);
}
inline std::vector<int> colours_in(Box box) {
    return colours_in(shown(), box);
}

} // namespace testing_support
