// The palette the program sets after its title screen, and the one the
// artwork is drawn in. Against the EGA
// default it swaps entries 1/4, 7/8, 9/12 and 11/14.
#pragma once

#include "platform/palette.h"

namespace pictures {

inline constexpr platform::palettetype program_palette = {
    16,
 // entry: 0  1  2  3  4  5   6   7  8   9  10  11  12  13  14  15
    {0, 4, 2, 3, 1, 5, 20, 56, 7, 60, 58, 62, 57, 61, 59, 63},
};

} // namespace pictures
