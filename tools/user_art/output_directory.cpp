#include "output_directory.h"

#include <sys/stat.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace user_art {
namespace {

std::filesystem::path absolute_without_trailing_slash(const std::filesystem::path &path) {
    std::filesystem::path result = std::filesystem::absolute(path).lexically_normal();
    if (!result.has_filename() && result.has_parent_path())
        result = result.parent_path();
    return result;
}

} // namespace

StagedDirectory::StagedDirectory(std::filesystem::path destination)
    : destination_(absolute_without_trailing_slash(destination)) {
    if (std::filesystem::exists(destination_) && !std::filesystem::is_directory(destination_))
        throw std::runtime_error(destination.string() + ": exists and is not a directory");
    std::string pattern =
        (destination_.parent_path() / ("." + destination_.filename().string() + ".new-XXXXXX"))
            .string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error(destination_.parent_path().string() +
                                 ": cannot make a directory there to write into");
    staged_ = pattern;
    // Made private to its owner; it becomes the output directory, so give it the usual rights.
    const mode_t mask = umask(0);
    umask(mask);
    std::filesystem::permissions(staged_, static_cast<std::filesystem::perms>(0777 & ~mask));
}

StagedDirectory::~StagedDirectory() {
    std::error_code ignored; // a destructor must not throw
    if (!placed_)
        std::filesystem::remove_all(staged_, ignored);
}

void StagedDirectory::move_into_place() {
    std::error_code error;
    if (!std::filesystem::exists(destination_)) {
        std::filesystem::rename(staged_, destination_, error);
    } else {
        for (const auto &entry : std::filesystem::directory_iterator(staged_)) {
            std::filesystem::rename(entry.path(), destination_ / entry.path().filename(), error);
            if (error)
                break;
        }
        if (!error)
            std::filesystem::remove(staged_, error);
    }
    if (error)
        throw std::runtime_error(destination_.string() + ": cannot move the files into place (" +
                                 error.message() + ")");
    placed_ = true;
}

} // namespace user_art
