// PNG files for the measurements, through gdk-pixbuf.
#pragma once

#include "raster.h"

#include <filesystem>

namespace measures {

// Writes the picture as an opaque PNG (its colours laid over black); throws
// std::runtime_error when it cannot.
void write_png(const std::filesystem::path &file, const artwork::RgbaImage &image);

// Reads a PNG as opaque pixels; throws std::runtime_error when it cannot.
artwork::RgbaImage read_png(const std::filesystem::path &file);

// The picture through a JPEG file's compression at this quality and back.
artwork::RgbaImage through_jpeg(const artwork::RgbaImage &image, int quality);

} // namespace measures
