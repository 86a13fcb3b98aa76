#include "made_picture.h"

#include "animal_names.h"
#include "artwork_files.h"
#include "picture.h"
#include "silhouette.h"
#include "subject.h"

#include <filesystem>

namespace user_art {

MadePicture made_from(const artwork::Drawing &drawing, game::Animal animal) {
    const int width = artwork::picture_width(animal), height = artwork::picture_height(animal);
    if (!drawing.svg.empty())
        return {artwork::make_picture(drawing, width, height), artwork::make_silhouette(drawing),
                ""};
    const Subject subject = find_subject(drawing.pixels);
    if (!subject.found)
        return {artwork::make_picture(drawing, width, height), std::nullopt, subject.why_not};
    const artwork::Drawing subject_alone(subject.image);
    return {artwork::make_picture(subject_alone, width, height),
            artwork::make_silhouette(subject_alone), ""};
}

void add_to_artwork(UserArtwork &artwork, game::Animal animal, const std::string &file,
                    MadePicture made) {
    const std::string name = std::filesystem::path(file).filename().string();
    artwork.files.push_back({artwork::picture_file(animal), std::move(made.picture)});
    if (made.silhouette) {
        artwork.files.push_back({artwork::silhouette_file(animal), std::move(*made.silhouette)});
        artwork.credits.push_back(animal_name(animal) + ": picture and silhouette from " + name);
    } else {
        artwork.notes.push_back(file + ": " + made.why_no_silhouette +
                                "; the built-in silhouette is kept");
        artwork.credits.push_back(animal_name(animal) + ": picture from " + name +
                                  ", the silhouette is the built-in one");
    }
}

} // namespace user_art
