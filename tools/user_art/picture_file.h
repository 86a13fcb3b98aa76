// Reading a user's picture: PNG, JPEG, GIF, WebP and HEIC through gdk-pixbuf
// (the last two where their loaders are installed), SVG through librsvg. The
// size a file declares is checked before anything is decoded, a file cut
// short is refused however leniently its decoder takes it, and an SVG that
// refers to anything outside itself is refused.
#pragma once

#include "raster.h"

#include <filesystem>

namespace user_art {

// Pixels smaller than this on either side are too few to make a picture from.
inline constexpr int smallest_picture_side = 16;
// Larger than this a picture is not decoded: a camera's gives 12 to 48
// megapixels, and the drawing surfaces end at 32767 pixels on a side.
inline constexpr long largest_picture_pixels = 50'000'000;
inline constexpr int largest_picture_side = 32767;

// Throws std::runtime_error with a one-line message naming the file and the
// reason when the file cannot be read, is not a picture of its kind, is cut
// short, too small or too large, or is an SVG with an external reference.
artwork::Drawing read_picture_file(const std::filesystem::path &file);

} // namespace user_art
