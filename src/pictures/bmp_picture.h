// Draws a 16-colour BMP file onto the screen, pixel by pixel.
#pragma once

#include <cstdint>

namespace pictures {

// The picture's top-left pixel goes to (x, y). A picture whose pixel count is
// not below the free memory ends the program with a message (status 1).
void draw_bmp_picture(const char *file_name, std::int16_t x, std::int16_t y);

} // namespace pictures
