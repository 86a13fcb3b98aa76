// The play field's labels at character size 4, each with the rectangle it is
// written in (both corners on the outline).
#pragma once

namespace font_samples {

struct PlacedLabel {
    const char *text;
    int x, y;
    int left, top, right, bottom;
};

// clang-format off
inline constexpr PlacedLabel play_field_labels[] = {
    {"CARIBOU",      502, 315, 500, 300, 545, 340},
    {"POLARBEAR",    145, 115, 140, 100, 200, 140},
    {"SKUNK",        246, 155, 240, 140, 280, 180},
    {"HIPPOPOTAMUS", 536, 100, 530,  80, 610, 120},
    {"MOOSE",        525, 430, 520, 420, 560, 460},
    {"KANGAROO",     402, 195, 400, 180, 450, 220},
    {"RABBIT",       124, 430, 120, 420, 160, 460},
    {"TIGER",        384, 374, 380, 360, 420, 400},
    {"PENGUIN",      221, 314, 220, 300, 260, 340},
    {"CAMEL",        585, 236, 580, 220, 620, 260},
    {"SEAL",         237,  46, 230,  30, 270,  70},
    {"DEER",          25,  36,  20,  20,  60,  60},
    {"BEAVER",       403,  75, 400,  60, 440, 100},
    {"ELEPHANT",      67, 317,  60, 300, 120, 340},
    {"GIRAFFE",       41, 217,  40, 200,  80, 240},
    {"SQUIRREL",     258, 423, 250, 410, 310, 450},
};
// clang-format on

} // namespace font_samples
