/*
 * Finds the game's data by the location of the running program, not the working directory, and
 * accepts a place only when every name from game_data_files() is a regular file there.
 */
#include "data_directory.h"

#include <stdexcept>

namespace user_art {

std::filesystem::path find_game_data() {
    const std::filesystem::path program_dir =
        std::filesystem::read_symlink("/proc/self/exe").parent_path();
    std::vector<std::filesystem::path> places = {program_dir / AK_DATA_FROM_PROGRAM};
    // The build's game directory is tried only by a command run from the build itself, and second.
    if (program_dir == AK_BUILD_TOOL_DIRECTORY)
        places.emplace_back(AK_BUILD_GAME_DIRECTORY);
    std::string looked_in;
    for (const std::filesystem::path &place : places) {
        bool complete = true;
        for (const std::string &file : game_data_files())
            complete = complete && std::filesystem::is_regular_file(place / file);
        if (complete)
            return place.lexically_normal();
        looked_in += (looked_in.empty() ? "" : ", ") + place.lexically_normal().string();
    }
    throw std::runtime_error("cannot find the game's own data files (looked in " + looked_in + ")");
}

} // namespace user_art
