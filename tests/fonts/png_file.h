// Saves a screen as a PNG picture, so a person can look at what the fonts draw.
#pragma once

#include "platform/screen.h"

#include <string>

namespace font_samples {

struct Area {
    int left = 0, top = 0, width = platform::screen_width, height = platform::screen_height;
};

// Each pixel of the area becomes a zoom x zoom square in the colour its
// palette entry shows. False when the file cannot be written.
bool save_png(const platform::Screen &s, const std::string &path, Area area = {}, int zoom = 1);

} // namespace font_samples
