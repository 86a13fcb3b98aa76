/*
 * Compares a file's extension, in lower case, with a fixed list, and words that list for messages.
 */
#include "picture_extensions.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace user_art {

bool is_picture_file(const std::filesystem::path &file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char *known : {".png", ".jpg", ".jpeg", ".gif", ".webp", ".heic", ".heif", ".svg"})
        if (extension == known)
            return true;
    return false;
}

// Kept by hand: it must name the same extensions as the loop in is_picture_file().
const char *picture_extensions() {
    return ".png, .jpg, .jpeg, .gif, .webp, .heic, .heif or .svg";
}

} // namespace user_art
