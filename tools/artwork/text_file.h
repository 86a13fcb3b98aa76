// Writes a text file whole (the tools' CREDITS).
#pragma once

#include <filesystem>
#include <string>

namespace artwork {

// Replaces the file's contents with `text`. Throws std::runtime_error
// ("PATH: cannot be written") when it cannot.
void write_text_file(const std::filesystem::path &path, const std::string &text);

} // namespace artwork
