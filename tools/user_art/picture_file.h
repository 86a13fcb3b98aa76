// Reading a user's picture: PNG, JPEG, GIF, WebP and HEIC through gdk-pixbuf
// (the last two where their loaders are installed), SVG through librsvg. The
// size a file declares is checked before anything is decoded, a file cut
// short is refused however leniently its decoder takes it, and an SVG that
// refers to anything outside itself is refused.
#pragma once

#include "raster.h"

#include <filesystem>

namespace user_art {

// Throws std::runtime_error with a one-line message naming the file and the
// reason when the file cannot be read, is not a picture of its kind, is cut
// short, too small or too large, or is an SVG with an external reference.
artwork::Drawing read_picture_file(const std::filesystem::path &file);

} // namespace user_art
