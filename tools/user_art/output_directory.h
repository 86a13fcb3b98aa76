// Writing an output directory all at once: the files go into a new
// directory beside it, which is moved into place only when complete. Until
// then, and whenever something fails, the output directory is untouched.
#pragma once

#include <filesystem>

namespace user_art {

class StagedDirectory {
  public:
    // Throws std::runtime_error when the directory beside `destination`
    // cannot be made, or `destination` exists and is not a directory.
    explicit StagedDirectory(std::filesystem::path destination);
    // Removes the staged files unless they were moved into place.
    ~StagedDirectory();
    StagedDirectory(const StagedDirectory &) = delete;
    StagedDirectory &operator=(const StagedDirectory &) = delete;

    const std::filesystem::path &path() const { return staged_; }

    // A destination that does not exist yet becomes the staged directory in
    // one rename. Into one that exists, each staged file is renamed over
    // its namesake; other files there are left alone.
    void move_into_place();

  private:
    std::filesystem::path destination_;
    std::filesystem::path staged_;
    bool placed_ = false;
};

} // namespace user_art
