// Reading a user's picture: PNG, JPEG and GIF through gdk-pixbuf, SVG
// through librsvg. An SVG that refers to anything outside itself is refused.
#pragma once

#include "raster.h"

#include <filesystem>

namespace user_art {

// Pixels smaller than this on either side are too few to make a picture from.
inline constexpr int smallest_picture_side = 16;

// True for the file name extensions read here, in any case.
bool is_picture_file(const std::filesystem::path &file);

// Throws std::runtime_error with a one-line message naming the file and the
// reason when the file cannot be read, is not a picture of its kind, is too
// small, or is an SVG with an external reference.
artwork::Drawing read_picture_file(const std::filesystem::path &file);

} // namespace user_art
