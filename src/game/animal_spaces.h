// The sixteen spaces of the play field, one per animal, in Animal order.
#pragma once

#include "pictures/animal.h"

#include <array>
#include <cstdint>

namespace game {

// The Animal order lives with the silhouette store, the lowest layer indexed by it.
using pictures::Animal;
using pictures::animal_count;

struct AnimalSpace {
    std::int16_t rect_left, rect_top, rect_right, rect_bottom;
    const char *label;
    std::int16_t label_x, label_y;
    const char *message; // printed when another animal's silhouette enters the space
    std::int16_t message_x, message_y;
    const char *picture_file;
    std::int16_t picture_x, picture_y;
};

extern const std::array<AnimalSpace, animal_count> animal_spaces;

inline const AnimalSpace &space_of(Animal animal) {
    return animal_spaces[static_cast<int>(animal)];
}

// True when a silhouette with its top-left corner at (x, y) stands in the
// space: within 5 pixels right of and below the rectangle's top-left corner.
bool in_landing_window(const AnimalSpace &space, std::int16_t x, std::int16_t y);

} // namespace game
