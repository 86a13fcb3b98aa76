// The fonts as the build made them for the game's directory.
#pragma once

#include "platform/driver_file.h"
#include "platform/stroke_font.h"

#include <string>

namespace font_samples {

inline std::string game_file(const std::string &name) {
    return std::string(AK_GAME_DIRECTORY) + "/" + name;
}

// Both end the program with a message when the file is missing or invalid.
platform::DriverData built_driver();
platform::StrokeFont built_small_font();

} // namespace font_samples
