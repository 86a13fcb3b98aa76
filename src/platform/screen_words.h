// The words on the screen: each string the program draws, with the box of
// its ink and its colour, kept until it is drawn over (the screen cleared,
// or a string in the background colour drawn across it, which is how the
// program erases a prompt). So it holds what a person can read now, for the
// page's live region and for read aloud.
#pragma once

#include "screen.h"

#include <string>
#include <vector>

namespace platform {

struct ScreenWord {
    std::string text;
    ScreenArea area; // its ink on the screen
    int colour;      // the palette entry it was drawn in
};

// Called by: outtextxy, with the box its ink covers.
void remember_words(const char *text, const ScreenArea &ink, int colour);
// Called by: clearviewport.
void forget_all_words();

// What can be read now, in reading order: by the top of the ink, then from
// the left. A string drawn again over itself (a shadow) is there once.
std::vector<ScreenWord> words_on_screen();
// Counts the clearings of the screen: a new count is a new screen.
int screens_cleared();

} // namespace platform
