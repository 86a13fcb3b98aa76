// A palette as setallpalette takes it: the number of entries, and the 6-bit
// EGA colour value of each.
#pragma once

namespace platform {

inline constexpr int MAXCOLORS = 15;

struct palettetype {
    unsigned char size;
    signed char colors[MAXCOLORS + 1];
};

} // namespace platform
