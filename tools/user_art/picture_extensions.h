// The file name extensions of the pictures the command reads.
#pragma once

#include <filesystem>

namespace user_art {

// True for .png, .jpg, .jpeg, .gif, .webp, .heic, .heif and .svg, in any case.
bool is_picture_file(const std::filesystem::path &file);

// The extensions, for messages: ".png, .jpg, ... or .svg".
const char *picture_extensions();

} // namespace user_art
