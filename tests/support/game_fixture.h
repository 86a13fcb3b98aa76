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

// Every crafted silhouette is a solid 40 x 40 square of this colour; over a
// white line it shows as its exclusive or with 15.
inline constexpr int silhouette_colour = 6;

// Each crafted picture is a 10 x 10 square of its animal's own colour.
int picture_colour(pictures::Animal animal);

void write_crafted_artwork(const ScratchDirectory &directory);

// Top-left corner of the silhouette on the screen, if any of it is there.
std::optional<Position> silhouette_on_screen();

class GameTest : public HeadlessTest {
  protected:
    void SetUp() override;
};

} // namespace testing_support
