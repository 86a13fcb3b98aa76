// Where the game reads its files: the working directory when it holds any of
// them (a directory of one's own pictures), otherwise the installed data
// directory found from where the program itself is, or the one the command
// line names. The chosen directory becomes the working directory, so every
// file is then read by its plain name.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace launch {

struct DataLookup {
    std::filesystem::path directory; // the one to read from
    // Where the game looked, and what to do if the start fails there, for the
    // start-up failure's message.
    std::string looked;
    std::string advice;
};

// `program_dir`: the directory that holds the program. `files`: the names of
// every file the game reads at run time.
DataLookup find_data_directory(const std::string &named, const std::filesystem::path &working,
                               const std::filesystem::path &program_dir,
                               std::span<const std::string> files);

// Finds the directory for the running program and enters it. Returns the note
// that the graphics start appends to its failure message: where the files
// were looked for, and what to do.
std::string enter_data_directory(const std::string &named, const std::filesystem::path &program_dir,
                                 std::span<const std::string> files);

} // namespace launch
