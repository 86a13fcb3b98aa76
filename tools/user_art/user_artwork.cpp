#include "user_artwork.h"

#include "animal_names.h"
#include "game/animal_spaces.h"
#include "made_picture.h"
#include "picture_file.h"
#include "refusals.h"

#include <algorithm>
#include <stdexcept>

namespace user_art {

std::vector<SourcePicture> find_source_pictures(const std::filesystem::path &directory,
                                                std::vector<std::string> &notes) {
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    if (error)
        throw std::runtime_error(directory.string() + ": cannot be read (" + error.message() + ")");
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry &entry : entries)
        if (!entry.path().filename().string().starts_with('.') && !entry.is_directory())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    std::vector<SourcePicture> found;
    for (const std::filesystem::path &file : files) {
        if (!is_picture_file(file)) {
            notes.push_back(file.string() +
                            ": passed over (not a .png, .jpg, .jpeg, .gif or .svg file)");
            continue;
        }
        const std::string name = name_in_file_name(file);
        const std::optional<game::Animal> animal = animal_named(name);
        if (!animal)
            throw std::runtime_error(unknown_name_problem(file.string(), name));
        for (const SourcePicture &earlier : found)
            if (earlier.animal == *animal)
                throw std::runtime_error(second_picture_problem(file.string(), *animal,
                                                                earlier.file.filename().string()));
        found.push_back({*animal, file});
    }
    std::sort(found.begin(), found.end(),
              [](const SourcePicture &a, const SourcePicture &b) { return a.animal < b.animal; });
    return found;
}

UserArtwork make_user_artwork(const std::vector<SourcePicture> &sources) {
    UserArtwork artwork;
    for (const SourcePicture &source : sources) {
        MadePicture made;
        try {
            made = made_from(read_picture_file(source.file), source.animal);
        } catch (const std::runtime_error &error) {
            throw std::runtime_error(naming_the_file(source.file.string(), error.what()));
        }
        add_to_artwork(artwork, source.animal, source.file.string(), std::move(made));
    }
    return artwork;
}

} // namespace user_art
