/*
 * Gathers the names from the tables of silhouettes and spaces instead of repeating them, so a file
 * renamed there is listed under its new name here.
 */
#include "runtime_files.h"

#include "animal_spaces.h"
#include "pictures/silhouette_files.h"
#include "platform/platform_files.h"

namespace game {

std::vector<std::string> runtime_files() {
    std::vector<std::string> files = {platform::driver_file_name, platform::small_font_file_name};
    for (const pictures::SilhouetteFile &silhouette : pictures::silhouette_files)
        files.emplace_back(silhouette.file);
    for (const AnimalSpace &space : animal_spaces)
        files.emplace_back(space.picture_file);
    return files;
}

} // namespace game
