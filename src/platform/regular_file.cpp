/*
 * Classifies a path by its status and reads a bounded number of bytes from it, giving failures as
 * short reasons.
 */
#include "regular_file.h"

#include <filesystem>
#include <fstream>

namespace platform {

FileKind file_kind(const std::string &path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A status that cannot be determined at all, not only an absent file, also ends up as missing.
    if (!std::filesystem::exists(status))
        return FileKind::missing;
    return std::filesystem::is_regular_file(status) ? FileKind::regular : FileKind::other;
}

std::string read_regular_file(const std::string &path, std::size_t largest,
                              std::vector<std::uint8_t> &bytes) {
    switch (file_kind(path)) {
    case FileKind::missing:
        return "not found";
    case FileKind::other:
        return "not a regular file";
    case FileKind::regular:
        break;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "cannot be read";
    bytes.resize(largest + 1);
    file.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    // A file shorter than the buffer sets eofbit and failbit, the normal case here; only badbit
    // means the read itself failed.
    return file.bad() ? "cannot be read" : "";
}

} // namespace platform
