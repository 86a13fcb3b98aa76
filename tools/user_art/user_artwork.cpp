#include "user_artwork.h"

#include "animal_names.h"
#include "game/animal_spaces.h"
#include "picture.h"
#include "picture_file.h"
#include "picture_warnings.h"
#include "pictures/silhouette_store.h"
#include "silhouette.h"
#include "subject.h"

#include <algorithm>
#include <stdexcept>

namespace user_art {
namespace {

struct Made {
    bmp::IndexedImage picture;
    std::optional<bmp::IndexedImage> silhouette;
    std::string why_no_silhouette;
    std::vector<PictureWarning> warnings;
};

Made made_from(const artwork::Drawing &drawing, game::Animal animal) {
    const int width = artwork::picture_width(animal), height = artwork::picture_height(animal);
    const artwork::Subject subject = artwork::find_subject(drawing);
    if (!subject.drawing)
        return {artwork::make_picture(drawing, width, height), std::nullopt, subject.why_not,
                picture_warnings(drawing, std::nullopt, std::nullopt)};
    const bmp::IndexedImage silhouette = artwork::make_silhouette(*subject.drawing);
    return {artwork::make_picture(*subject.drawing, width, height), silhouette, "",
            picture_warnings(drawing, subject.drawing, silhouette)};
}

} // namespace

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
        const std::string name = file.stem().string();
        const std::optional<game::Animal> animal = animal_named(name);
        if (!animal)
            throw std::runtime_error(file.string() + ": no animal is called \"" + name +
                                     "\"; did you mean \"" + nearest_animal_name(name) + "\"?");
        for (const SourcePicture &earlier : found)
            if (earlier.animal == *animal)
                throw std::runtime_error(file.string() + ": a second picture of the " +
                                         animal_name(*animal) + ", beside " +
                                         earlier.file.filename().string());
        found.push_back({*animal, file});
    }
    std::sort(found.begin(), found.end(),
              [](const SourcePicture &a, const SourcePicture &b) { return a.animal < b.animal; });
    return found;
}

UserArtwork make_user_artwork(const std::vector<SourcePicture> &sources) {
    UserArtwork artwork;
    for (const SourcePicture &source : sources) {
        Made made;
        try {
            made = made_from(read_picture_file(source.file), source.animal);
        } catch (const std::runtime_error &error) {
            const std::string message = error.what();
            throw std::runtime_error(message.starts_with(source.file.string())
                                         ? message
                                         : source.file.string() + ": " + message);
        }
        const std::string name = source.file.filename().string();
        for (const PictureWarning &warning : made.warnings) {
            artwork.notes.push_back(source.file.string() + ": " + warning.line);
            artwork.sheet_warnings[source.animal].push_back(warning.sheet);
        }
        artwork.files.push_back({artwork::picture_file(source.animal), std::move(made.picture)});
        if (made.silhouette) {
            artwork.files.push_back(
                {artwork::silhouette_file(source.animal), std::move(*made.silhouette)});
            artwork.credits.push_back(animal_name(source.animal) +
                                      ": picture and silhouette from " + name);
        } else {
            artwork.notes.push_back(source.file.string() + ": " + made.why_no_silhouette +
                                    "; the built-in silhouette is kept");
            artwork.credits.push_back(animal_name(source.animal) + ": picture from " + name +
                                      ", the silhouette is the built-in one");
        }
    }
    return artwork;
}

} // namespace user_art
