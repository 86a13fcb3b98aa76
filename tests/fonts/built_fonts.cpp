/*
 * Loads the built driver and small font from the game's directory and returns them by value. A
 * failed read exits with status 2, so callers need no check of their own; only the driver's reader
 * supplies a reason to print.
 */
#include "built_fonts.h"
#include "platform/graphics.h"

#include <cstdio>
#include <cstdlib>

namespace font_samples {

platform::DriverData built_driver() {
    platform::DriverData driver;
    std::string why;
    if (!platform::read_driver_file(game_file(platform::driver_file_name), driver, why)) {
        std::fprintf(stderr, "%s\n", why.c_str());
        std::exit(2);
    }
    return driver;
}

platform::StrokeFont built_small_font() {
    platform::StrokeFont font;
    if (!platform::read_stroke_font(game_file(platform::small_font_file_name), font)) {
        std::fprintf(stderr, "%s: missing or not a valid font\n",
                     game_file(platform::small_font_file_name).c_str());
        std::exit(2);
    }
    return font;
}

} // namespace font_samples
