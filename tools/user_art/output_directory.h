// Writing an output directory all at once. The files are made in a staging
// directory on the output directory's own file system (inside it when it
// exists, beside it when it does not), so that moving them in is a rename
// even at the top of a USB stick. Every place a file goes is checked before
// the first is moved; should a move still fail, the files already moved are
// put back, with what they replaced. Until then, and whenever something
// fails, the output directory is as it was.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace user_art {

// What stands in the way of writing these files into `destination`, one
// line each: a destination that is not a directory, a directory or other
// non-file where one of the files goes, a directory that cannot be written
// into, or cannot be made.
std::vector<std::string> output_problems(const std::filesystem::path &destination,
                                         const std::vector<std::string> &files);

class StagedDirectory {
  public:
    // Throws std::runtime_error when the staging directory cannot be made,
    // or `destination` exists and is not a directory.
    explicit StagedDirectory(std::filesystem::path destination);
    // Removes the staged files unless they were moved into place.
    ~StagedDirectory();
    StagedDirectory(const StagedDirectory &) = delete;
    StagedDirectory &operator=(const StagedDirectory &) = delete;

    const std::filesystem::path &path() const { return staged_; }

    // A destination that did not exist becomes the staged directory in one
    // rename. Into one that exists, each staged file is renamed over its
    // namesake; other files there are left alone. Throws std::runtime_error,
    // with the destination as it was, when the files cannot all be moved.
    void move_into_place();

  private:
    void move_into_existing();

    std::filesystem::path destination_;
    std::filesystem::path staged_;
    bool inside_ = false; // staged inside the destination
    bool placed_ = false;
};

} // namespace user_art
