// The state that the program sequence and the games share.
#pragma once

#include <cstdint>

namespace game {

struct Score {
    std::int16_t correct = 0; // animals placed in their own space
    std::int16_t missed = 0;  // entries into another animal's space
};

extern Score score;
// When set, the play field leaves the spaces without their names.
extern bool hide_names;

} // namespace game
