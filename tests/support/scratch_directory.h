// A fresh working directory for one test, removed with everything in it when
// the test ends; it holds the platform data files the game reads unless the
// test leaves them out.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class ScratchDirectory {
  public:
    enum class DataFiles { copied, left_out };
    explicit ScratchDirectory(DataFiles data = DataFiles::copied);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;

    void write_file(const std::string &name, const std::vector<unsigned char> &bytes) const;
    void copy_game_file(const std::string &name) const; // from the game's directory
    const std::filesystem::path &path() const { return path_; }

  private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The directory where the build puts the game and its data files.
std::filesystem::path game_directory();

} // namespace testing_support
