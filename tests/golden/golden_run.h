// One run of the whole program on the headless backend with the built-in
// artwork, and the screens it shows on the way: the golden frames.
#pragma once

#include "platform/screen.h"

#include <filesystem>
#include <string>
#include <vector>

namespace golden {

struct Frame {
    std::string name;
    platform::Screen screen;
};

// The title, both instruction pages, the field of each game, a miss
// message, the kangaroo's picture, both score pages and the closing prompt,
// in the order the run shows them.
std::vector<Frame> play_golden_run();

// A hash of the index buffer and the palette (what the frame shows), as 16
// hexadecimal digits.
std::string frame_hash(const platform::Screen &screen);

// The list of hashes the test compares with, one "name hash" line a frame.
inline const char *hash_list_name = "frames.txt";
// Writes the frame as the PNG a person looks at; false if it cannot.
bool save_frame_png(const platform::Screen &screen, const std::filesystem::path &path);

} // namespace golden
