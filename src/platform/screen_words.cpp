/*
 * Keeps the drawn strings in one list: drawing adds to it, background-coloured strings and
 * clearings remove from it, and readers get a sorted copy.
 */
#include "screen_words.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<ScreenWord> words; // in the order drawn
int clearings = 0;

bool overlap(const ScreenArea &a, const ScreenArea &b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace

void remember_words(const char *text, const ScreenArea &ink, int colour) {
    const std::string drawn = text;
    if ((colour & 15) == 0) { // the background colour: what it covers is gone
        // Any overlap removes the whole string, even when only part of it is covered.
        std::erase_if(words, [&](const ScreenWord &word) { return overlap(word.area, ink); });
        return;
    }
    // Tested after the erasing, so blanks in the background colour still erase. joined() in
    // read_aloud.cpp needs a non-blank character in each string.
    if (drawn.find_first_not_of(' ') == std::string::npos || ink.empty())
        return;
    const bool shadow = std::any_of(words.begin(), words.end(), [&](const ScreenWord &word) {
        return word.text == drawn && overlap(word.area, ink);
    });
    // For a shadowed string the first drawing's box and colour stay.
    if (!shadow)
        words.push_back({drawn, ink, colour});
}

void forget_all_words() {
    words.clear();
    ++clearings;
}

std::vector<ScreenWord> words_on_screen() {
    std::vector<ScreenWord> in_order = words;
    std::stable_sort(
        in_order.begin(), in_order.end(), [](const ScreenWord &a, const ScreenWord &b) {
            return a.area.top != b.area.top ? a.area.top < b.area.top : a.area.left < b.area.left;
        });
    return in_order;
}

int screens_cleared() {
    return clearings;
}

} // namespace platform
