// Graphics started on the headless backend, with the program's shared state
// as a fresh process has it, and a few ways of looking at the screen.
#pragma once

#include "platform/screen.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// Resets keys, clock, score, flags, cursor and the silhouette store, then
// starts graphics as the program does.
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

struct Box {
    int left, top, right, bottom; // both corners included
    bool operator==(const Box &) const = default;
};

// Pixels of that colour inside the box (the whole screen by default).
int count_colour(int colour, Box box = {0, 0, 639, 479});
// The smallest box holding every pixel that is not 0; {0,0,-1,-1} if none.
Box ink_box(Box within = {0, 0, 639, 479});
// The colours 0..15 present anywhere in the box.
std::vector<int> colours_in(Box box);

} // namespace testing_support
