// A game ready to play on the headless backend: crafted artwork in the
// working directory, the program palette set and the silhouettes loaded.
#pragma once

#include "headless_session.h"
#include "key_script.h"
#include "pictures/animal.h"
#include "routes.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <optional>

namespace testing_support {

// Two colours for each animal, a pair that no other animal has (fifteen
// colours are too few for one each), so that a crafted file that reaches the
// wrong animal shows.
struct AnimalColours {
    int main, mark;
};
AnimalColours animal_colours(pictures::Animal animal);

// Every crafted silhouette is a 40 x 40 square of this colour, its bottom row
// in its animal's colours (the left half main, the right half mark); over a
// white line it shows as its exclusive or with 15.
inline constexpr int silhouette_colour = 6;
// The crafted silhouette's pixel at (x, y) of its 40 x 40 square.
int silhouette_pixel(pictures::Animal animal, int x, int y);

// Each crafted picture is a 10 x 10 square, its upper five rows in its
// animal's main colour and its lower five in the mark.

void write_crafted_artwork(const ScratchDirectory &directory);

// Each animal from `first` up to `end` straight home from the start, one
// placement at each key wait: by default a whole game, and from 1 the rest of
// a game whose caribou a test steers itself.
void place_animals(KeyScript &script, int first = 0, int end = pictures::animal_count);

// Top-left corner of the silhouette on the screen, if any of it is there.
std::optional<Position> silhouette_on_screen();

class GameTest : public HeadlessTest {
  protected:
    void SetUp() override;
};

} // namespace testing_support
