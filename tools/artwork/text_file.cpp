/*
 * Replaces a file's contents with the text's exact bytes.
 */
#include "text_file.h"

#include <fstream>
#include <stdexcept>

namespace artwork {

void write_text_file(const std::filesystem::path &path, const std::string &text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so late write errors reach the check.
    out.close();
    if (!out)
        throw std::runtime_error(path.string() + ": cannot be written");
}

} // namespace artwork
