// The small stroked font, converted from a Hershey font in the JHF text form.
#pragma once

#include "platform/stroke_font.h"

#include <string>

namespace platform_data {

// Takes the first 95 glyphs of the JHF text as the printable ASCII characters
// 32..126 and sizes them for the play field (see hershey_font.cpp). False,
// with the reason, when the text is not such a font.
bool stroke_font_from_hershey(const std::string &jhf, platform::StrokeFont &out, std::string &why);

} // namespace platform_data
