/*
 * Writes an animal's credit line and reads it back. add_to_artwork() and credited_picture() share
 * the phrases below, so rewording one changes both together, but lines saved with the old words
 * are then no longer recognised.
 */
#include "made_picture.h"

#include "animal_names.h"
#include "artwork_files.h"
#include "refusals.h"

#include <cstring>
#include <filesystem>
#include <sstream>

namespace user_art {

namespace {

constexpr const char *with_silhouette = ": picture and silhouette from ";
constexpr const char *picture_only = ": picture from ";
constexpr const char *built_in_silhouette = ", the silhouette is the built-in one";

} // namespace

void add_to_artwork(UserArtwork &artwork, game::Animal animal, const std::string &file,
                    MadePicture made) {
    // The credits name the file without its directories; the notes keep `file` as it was given.
    const std::string name = std::filesystem::path(file).filename().string();
    for (const PictureWarning &warning : made.warnings) {
        artwork.notes.push_back(file + ": " + warning.line);
        artwork.sheet_warnings[animal].push_back(warning.sheet);
    }
    artwork.files.push_back({artwork::picture_file(animal), std::move(made.picture)});
    // Without a silhouette no such file is added, and both the note and the credit line say so.
    if (made.silhouette) {
        artwork.files.push_back({artwork::silhouette_file(animal), std::move(*made.silhouette)});
        artwork.credits.push_back(animal_name(animal) + with_silhouette + name);
    } else {
        artwork.notes.push_back(silhouette_note(file, made.why_no_silhouette));
        artwork.credits.push_back(animal_name(animal) + picture_only + name + built_in_silhouette);
    }
}

std::optional<CreditedPicture> credited_picture(const std::string &credits, game::Animal animal) {
    std::istringstream lines(credits);
    for (std::string line; std::getline(lines, line);) {
        // The two leading spaces belong to the line in CREDITS; the strings add_to_artwork() makes
        // do not have them.
        const std::string both = "  " + animal_name(animal) + with_silhouette;
        const std::string one = "  " + animal_name(animal) + picture_only;
        if (line.starts_with(both))
            return CreditedPicture{line.substr(both.size()), true};
        // The name is what remains between prefix and suffix: "picture from a.png, the silhouette
        // is the built-in one" gives a.png.
        if (line.starts_with(one) && line.ends_with(built_in_silhouette))
            return CreditedPicture{line.substr(one.size(), line.size() - one.size() -
                                                               std::strlen(built_in_silhouette)),
                                   false};
    }
    return std::nullopt;
}

} // namespace user_art
