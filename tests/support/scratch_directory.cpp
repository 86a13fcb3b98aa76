#include "scratch_directory.h"

#include <fstream>

namespace testing_support {

namespace fs = std::filesystem;

fs::path game_directory() {
    return AK_GAME_DIRECTORY;
}

ScratchDirectory::ScratchDirectory(DataFiles data) : previous_(fs::current_path()) {
    fs::current_path(path());
    if (data == DataFiles::copied) {
        copy_game_file("EGAVGA.BGI");
        copy_game_file("LITT.CHR");
    }
}

// Back to where the test started before the directory goes.
ScratchDirectory::~ScratchDirectory() {
    fs::current_path(previous_);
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
