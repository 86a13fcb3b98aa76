/*
 * Holds the fixed layout data for the animals' spaces on the screen, one row an animal, and the
 * test of whether a point counts as landing in a given space. The rows are filled by position, so
 * a change to the order of the struct's fields needs the same change in every row here. A row too
 * many stops the build, but a row too few would compile and leave a zeroed entry at the end.
 */
#include "animal_spaces.h"

namespace game {

// clang-format off
const std::array<AnimalSpace, animal_count> animal_spaces = {{
    // rectangle            label           label at   wrong-space message                   message at  picture         picture at
    {500, 300, 545, 340, "CARIBOU",      502, 315, "NO. This is CARIBOU's space.",      430, 345, "caribou.bmp",  150, 100},
    {140, 100, 200, 140, "POLARBEAR",    145, 115, "NO. This is POLAR BEAR's space.",    10, 150, "polarb.bmp",   150, 100},
    {240, 140, 280, 180, "SKUNK",        246, 155, "NO. This is SKUNK's space.",        210, 180, "skunk.bmp",    150, 100},
    {530,  80, 610, 120, "HIPPOPOTAMUS", 536, 100, "NO. This is HIPPOPOTAMUS's space.", 420, 145, "hippo.bmp",    150, 100},
    {520, 420, 560, 460, "MOOSE",        525, 430, "NO. This is MOOSE's space.",        420, 462, "moose.bmp",    150, 100},
    {400, 180, 450, 220, "KANGAROO",     402, 195, "NO. This is KANGAROO's space.",     360, 225, "kangru.bmp",   200, 100},
    {120, 420, 160, 460, "RABBIT",       124, 430, "NO. This is RABBIT's space.",        80, 465, "rabbit.bmp",   150, 100},
    {380, 360, 420, 400, "TIGER",        384, 374, "NO. This is TIGER's space.",        350, 405, "tiger.bmp",    150, 100},
    {220, 300, 260, 340, "PENGUIN",      221, 314, "NO. This is PENGUIN's space.",      200, 345, "penguins.bmp", 150, 100},
    {580, 220, 620, 260, "CAMEL",        585, 236, "NO. This is CAMEL's space.",        460, 265, "camel.bmp",    150, 100},
    {230,  30, 270,  70, "SEAL",         237,  46, "NO. This is SEAL's space.",         210,  75, "seal.bmp",     150, 100},
    { 20,  20,  60,  60, "DEER",          25,  36, "NO. This is DEER's space.",           0,  65, "deer.bmp",     150, 100},
    {400,  60, 440, 100, "BEAVER",       403,  75, "NO. This is BEAVER's space.",       360, 105, "beaver.bmp",   150, 100},
    { 60, 300, 120, 340, "ELEPHANT",      67, 317, "NO. This is ELEPHANT's space.",       0, 345, "elfant.bmp",   150, 100},
    { 40, 200,  80, 240, "GIRAFFE",       41, 217, "NO. This is GIRAFFE's space.",       10, 245, "giraffe.bmp",  150, 100},
    {250, 410, 310, 450, "SQUIRREL",     258, 423, "NO. This is SQUIRREL's space.",     170, 455, "squirrel.bmp", 150, 100},
}};
// clang-format on

bool in_landing_window(const AnimalSpace &space, std::int16_t x, std::int16_t y) {
    // Only the rectangle's left and top edges count, with both ends included, which leaves 6 x 6
    // accepted positions at its top-left corner. For CARIBOU that is x 500 to 505 and y 300 to
    // 305: (505, 305) passes, while (506, 300) fails although it lies inside the rectangle. No two
    // windows in the table overlap, so a point matches one animal at most.
    return x <= space.rect_left + 5 && y <= space.rect_top + 5 && x >= space.rect_left &&
           y >= space.rect_top;
}

} // namespace game
