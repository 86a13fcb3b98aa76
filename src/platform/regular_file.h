// The game's files are read only where they are regular files, and never
// more of one than its format can hold: a pipe, a device or a directory in a
// file's place is refused before it is opened, so that nothing waits on it or
// reads it without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// What is at `path`; a symbolic link counts as what it points to.
enum class FileKind { missing, regular, other };
FileKind file_kind(const std::string &path);

// At most `largest` + 1 bytes of the file into `bytes`, one more than the
// format holds, which tells a longer file from a valid one. Empty when read;
// otherwise why not: "not found", "not a regular file" or "cannot be read".
std::string read_regular_file(const std::string &path, std::size_t largest,
                              std::vector<std::uint8_t> &bytes);

} // namespace platform
