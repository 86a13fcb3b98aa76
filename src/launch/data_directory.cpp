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

// The game's files that `dir` holds, the first few by name.
std::string files_in(const std::filesystem::path &dir, std::span<const std::string> files) {
    constexpr int named = 3;
    std::vector<std::string> found;
    std::error_code ignored;
    for (const std::string &file : files)
        if (std::filesystem::is_regular_file(dir / file, ignored))
            found.push_back(file);
    std::string text;
    for (std::size_t i = 0; i < found.size() && i < named; ++i)
        text += (i ? ", " : "") + found[i];
    if (found.size() > named)
        text += " and " + std::to_string(found.size() - named) + " other files";
    return text;
}

constexpr const char *general_advice =
    "start the game in a directory that holds all of its files, or name one with --data-dir DIR";

} // namespace

DataLookup find_data_directory(const std::string &named, const std::filesystem::path &working,
                               const std::filesystem::path &program_dir,
                               std::span<const std::string> files) {
    if (!named.empty())
        return {named, "in " + named + ", named by --data-dir", general_advice};

    // Installed: the data beside the program's own directory. In the build
    // tree the files stand beside the program itself.
    std::vector<std::filesystem::path> candidates;
    if (!program_dir.empty())
        candidates = {program_dir / AK_DATA_FROM_PROGRAM, program_dir};
    const auto installed = std::find_if(candidates.begin(), candidates.end(),
                                        [&](const auto &dir) { return holds_any(dir, files); });

    // A stray picture in the working directory makes it the data directory,
    // as it always did; the message names what made it so, and the way out.
    if (holds_any(working, files))
        return {working,
                "in the working directory " + shown(working) +
                    ", which holds some of the game's files: " + files_in(working, files),
                installed == candidates.end()
                    ? general_advice
                    : "to play with the installed set, start the game in another directory "
                      "or with --data-dir " +
                          shown(*installed)};
    if (installed != candidates.end())
        return {installed->lexically_normal(), "in " + shown(*installed), general_advice};

    std::string looked = "in the working directory " + shown(working);
    for (std::size_t i = 0; i < candidates.size(); ++i)
        looked += (i + 1 < candidates.size() ? ", in " : " and in ") + shown(candidates[i]);
    return {working, looked, general_advice};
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
    return " (looked " + lookup.looked + "); " + lookup.advice;
}

} // namespace launch
