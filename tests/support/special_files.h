// What stands where the game expects one of its files, when it is not a file
// of the game's: each kind of file that once made a reader wait for ever or
// read without end.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

enum class SpecialFile {
    directory,     // opens like a file on some systems, but cannot be read
    named_pipe,    // an open waits for a writer that never comes
    dev_zero_link, // a symbolic link to /dev/zero: endless bytes
    large_sparse,  // 2 GiB that take no disk space
};

struct SpecialFileCase {
    SpecialFile kind;
    const char *name;
};
extern const std::vector<SpecialFileCase> special_files;

// `kind` made at `path`, which does not exist yet.
void make_special_file(const std::filesystem::path &path, SpecialFile kind);

} // namespace testing_support
