/*
 * Creates, for each kind of special file, an entry at the given path, and lists the kinds with
 * readable names so that a test can loop over them.
 */
#include "special_files.h"

#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

namespace testing_support {

// clang-format off
const std::vector<SpecialFileCase> special_files = {
    {SpecialFile::directory,     "a directory"},
    {SpecialFile::named_pipe,    "a named pipe"},
    {SpecialFile::dev_zero_link, "a link to /dev/zero"},
    {SpecialFile::large_sparse,  "a 2 GiB sparse file"},
};
// clang-format on

void make_special_file(const std::filesystem::path &path, SpecialFile kind) {
    switch (kind) {
    case SpecialFile::directory:
        std::filesystem::create_directory(path);
        break;
    case SpecialFile::named_pipe:
        if (mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo " + path.string());
        break;
    case SpecialFile::dev_zero_link:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    case SpecialFile::large_sparse:
        // resize_file needs an existing file, so an empty one comes first. It is then extended to
        // 2 << 30 = 2147483648 bytes without writing data.
        std::ofstream(path, std::ios::binary).close();
        std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
        break;
    }
}

} // namespace testing_support
