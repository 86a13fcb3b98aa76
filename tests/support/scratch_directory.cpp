/*
 * Makes a new directory the working directory of the whole process for as long as the object
 * lives, then restores the old one. Files are written and copied by joining their name to the
 * scratch path, so they land there whatever the working directory is.
 */
#include "scratch_directory.h"
#include "platform/graphics.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

fs::path game_directory() {
    return AK_GAME_DIRECTORY;
}

namespace {

fs::path made_directory() {
    std::string pattern = (fs::temp_directory_path() / "korvalembitrus-XXXXXX").string();
    // mkdtemp puts the real name over the X's in the string itself, so it needs a writable buffer.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary directory");
    return pattern;
}

} // namespace

ScratchDirectory::ScratchDirectory(DataFiles data)
    : previous_(fs::current_path()), path_(made_directory()) {
    // The old directory is already in previous_, which is initialised first.
    fs::current_path(path_);
    if (data == DataFiles::copied) {
        copy_game_file(platform::driver_file_name);
        copy_game_file(platform::small_font_file_name);
    }
}

// Back to where the test started before the directory goes.
ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored; // a destructor must not throw
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

void ScratchDirectory::write_file(const std::string &name,
                                  const std::vector<unsigned char> &bytes) const {
    std::ofstream file(path() / name, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()), static_cast<long>(bytes.size()));
}

void ScratchDirectory::copy_game_file(const std::string &name) const {
    fs::copy_file(game_directory() / name, path() / name, fs::copy_options::overwrite_existing);
}

} // namespace testing_support
