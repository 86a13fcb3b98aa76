#include "data_directory.h"

#include "artwork_set.h"
#include "user_artwork.h"

#include <stdexcept>

namespace user_art {

std::vector<std::string> game_data_files() {
    std::vector<std::string> files;
    for (int index = 0; index < game::animal_count; ++index)
        files.push_back(artwork::picture_file(static_cast<game::Animal>(index)));
    for (int index = 0; index < game::animal_count; ++index)
        files.push_back(artwork::silhouette_file(static_cast<game::Animal>(index)));
    for (const char *file : {"EGAVGA.BGI", "LITT.CHR", "CREDITS"})
        files.push_back(file);
    return files;
}

std::filesystem::path find_game_data() {
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
    const std::filesystem::path places[] = {
        program.parent_path() / "../share/games/korvalembitrus",
        program.parent_path() / AK_BUILD_GAME_DIRECTORY,
    };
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
