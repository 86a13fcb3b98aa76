// Pillow, run by the system's Python, as the independent reader of our BMP
// files: a directory of NAME.bmp files, each with NAME.idx beside it (width,
// height and the indices meant), and palette.rgb (the program palette).
#pragma once

#include "bmp_writer.h"

#include <filesystem>
#include <string>
#include <vector>

namespace pillow_check {

void write_palette(const std::filesystem::path &directory);

// NAME.idx for a picture that is, or will be, NAME.bmp in the directory.
void write_expectation(const std::filesystem::path &directory, const std::string &stem,
                       const bmp::IndexedImage &image);

struct ReaderRun {
    int status;
    std::string output;
};

// pillow_reader.py with these arguments ("check DIR", "sheet DIR FILE").
ReaderRun pillow_reader(const std::vector<std::string> &arguments);

} // namespace pillow_check
