#include "user_artwork.h"

#include "animal_names.h"
#include "game/animal_spaces.h"
#include "picture_answer.h"
#include "picture_artwork.h"
#include "picture_extensions.h"
#include "picture_file.h"
#include "picture_warnings.h"
#include "pictures/silhouette_store.h"
#include "silhouette.h"

#include <algorithm>
#include <stdexcept>

namespace user_art {
namespace {

// Runs in the child: the picture read and made into artwork, or refused.
std::string answer_for(const SourcePicture &source) {
    try {
        return answer_of(artwork_from_picture(read_picture_file(source.file), source.animal));
    } catch (const std::bad_alloc &) {
        throw; // the child's own ending says it
    } catch (const std::exception &error) {
        const std::string message = error.what();
        return refusal_answer(message.starts_with(source.file.string())
                                  ? message
                                  : source.file.string() + ": " + message);
    }
}

std::string memory_in_megabytes(const Limits &limits) {
    return std::to_string(limits.memory_bytes >> 20) + " MB";
}

} // namespace

SourcePictures find_source_pictures(const std::filesystem::path &directory) {
    SourcePictures found;
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    if (error) {
        found.problems.push_back(directory.string() + ": cannot be read (" + error.message() + ")");
        return found;
    }
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry &entry : entries)
        if (!entry.path().filename().string().starts_with('.') && !entry.is_directory())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    for (const std::filesystem::path &file : files) {
        if (!is_picture_file(file)) {
            found.notes.push_back(file.string() + ": passed over (not a " + picture_extensions() +
                                  " file)");
            continue;
        }
        const std::string name = name_in_file_name(file);
        const std::optional<game::Animal> animal = animal_named(name);
        if (!animal) {
            const std::string nearest = nearest_animal_name(name);
            found.problems.push_back(file.string() + ": no animal is called \"" + name + "\"; " +
                                     (nearest.empty()
                                          ? "the names are "
                                          : "did you mean \"" + nearest + "\"? The names are ") +
                                     every_animal_name());
            continue;
        }
        const auto earlier =
            std::find_if(found.pictures.begin(), found.pictures.end(),
                         [&](const SourcePicture &picture) { return picture.animal == *animal; });
        if (earlier != found.pictures.end()) {
            found.problems.push_back(file.string() + ": a second picture of the " +
                                     animal_name(*animal) + ", beside " +
                                     earlier->file.filename().string());
            continue;
        }
        found.pictures.push_back({*animal, file});
    }
    if (found.pictures.empty() && found.problems.empty()) {
        // The files passed over are then why: "tiger.bmp: passed over (...)".
        found.problems = std::move(found.notes);
        found.notes.clear();
        found.problems.push_back(
            directory.string() + ": " +
            (files.empty() ? "holds no files" : "holds no picture the command can use") +
            "; it must hold pictures named after the animals they show (caribou.png, "
            "polar-bear.jpg, hippo.svg ...), each a " +
            picture_extensions() + " file");
    }
    std::sort(found.pictures.begin(), found.pictures.end(),
              [](const SourcePicture &a, const SourcePicture &b) { return a.animal < b.animal; });
    return found;
}

Isolated read_source_picture(const SourcePicture &source, const Limits &limits) {
    return run_isolated([&] { return answer_for(source); }, limits);
}

UserArtwork make_user_artwork(const std::vector<SourcePicture> &sources, const Limits &limits) {
    UserArtwork artwork;
    for (const SourcePicture &source : sources) {
        const Isolated run = read_source_picture(source, limits);
        MadePicture made;
        try {
            if (!run.finished)
                throw std::runtime_error(source.file.string() + ": cannot be read: " + run.failure +
                                         (run.failure == "ran out of memory"
                                              ? " (over " + memory_in_megabytes(limits) + ")"
                                              : ""));
            made = read_answer(run.answer, artwork::picture_width(source.animal),
                               artwork::picture_height(source.animal), artwork::silhouette_size);
        } catch (const std::runtime_error &error) {
            const std::string message = error.what();
            artwork.problems.push_back(message.starts_with(source.file.string())
                                           ? message
                                           : source.file.string() + ": " + message);
            continue;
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
