#include "data_directory.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#ifndef AK_DATA_FROM_PROGRAM
#error                                                                                             \
    "AK_DATA_FROM_PROGRAM: the installed data directory relative to the program's, set by the build"
#endif

namespace launch {
namespace {

bool holds_any(const std::filesystem::path &dir, std::span<const std::string> files) {
    std::error_code ignored;
    return std::any_of(files.begin(), files.end(), [&](const std::string &file) {
        return std::filesystem::is_regular_file(dir / file, ignored);
    });
}

std::string shown(const std::filesystem::path &dir) {
    return dir.lexically_normal().string();
}

} // namespace

DataLookup find_data_directory(const std::string &named, const std::filesystem::path &working,
                               const std::filesystem::path &program_dir,
                               std::span<const std::string> files) {
    if (!named.empty())
        return {named, "in " + named + ", named by --data-dir"};
    if (holds_any(working, files))
        return {working, "in the working directory " + shown(working) +
                             ", which holds some of the game's files"};

    // Installed: the data beside the program's own directory. In the build
    // tree the files stand beside the program itself.
    std::vector<std::filesystem::path> candidates;
    if (!program_dir.empty())
        candidates = {program_dir / AK_DATA_FROM_PROGRAM, program_dir};
    std::string looked = "in the working directory " + shown(working);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (holds_any(candidates[i], files))
            return {candidates[i].lexically_normal(), "in " + shown(candidates[i])};
        looked += (i + 1 < candidates.size() ? ", in " : " and in ") + shown(candidates[i]);
    }
    return {working, looked};
}

std::string enter_data_directory(const std::string &named, const std::filesystem::path &program_dir,
                                 std::span<const std::string> files) {
    std::error_code error;
    std::filesystem::path working = std::filesystem::current_path(error);
    const DataLookup lookup = find_data_directory(named, working, program_dir, files);
    // Only a named directory can be one that cannot be entered: the others
    // were chosen for the files they were seen to hold.
    std::filesystem::current_path(lookup.directory, error);
    if (error) {
        std::fprintf(stderr, "korvalembitrus: cannot enter %s: %s\n", lookup.directory.c_str(),
                     error.message().c_str());
        std::exit(2);
    }
    return " (looked " + lookup.looked +
           "); start the game in a directory that holds all of its files, "
           "or name one with --data-dir DIR";
}

} // namespace launch
