/*
 * Turns a directory of image files into game artwork in two stages. The first lists the directory,
 * matches file names to animals and sorts what it finds into pictures, notes and problems. The
 * second takes those pictures one at a time, has a child process decode and convert each, and
 * gathers the answers into one result. A child's result comes back as an answer string, which the
 * parent parses before adding it. Bad input becomes a line in the result, so one unusable picture
 * does not stop the others.
 */
#include "user_artwork.h"

#include "animal_names.h"
#include "game/animal_spaces.h"
#include "made_picture.h"
#include "picture_answer.h"
#include "picture_artwork.h"
#include "picture_extensions.h"
#include "picture_file.h"
#include "refusals.h"
#include "silhouette.h"

#include <algorithm>
#include <stdexcept>

namespace user_art {
namespace {

// Runs in the child: the picture read and made into artwork, or refused.
std::string answer_for(const SourcePicture &source) {
    // The bad_alloc handler has to come first: it derives from std::exception, so the general
    // handler would otherwise turn a memory shortage into an ordinary refusal.
    try {
        return answer_of(artwork_from_picture(read_picture_file(source.file), source.animal));
    } catch (const std::bad_alloc &) {
        throw; // the child's own ending says it
    } catch (const std::exception &error) {
        return refusal_answer(naming_the_file(source.file.string(), error.what()));
    }
}

std::string memory_in_megabytes(const Limits &limits) {
    // Shifting by 20 divides by 1,048,576 and rounds down, so the default limit of 2048u << 20
    // bytes reads "2048 MB".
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
    // Directory order is unspecified. Sorting fixes which of two pictures of one animal is kept:
    // hippo.jpg comes before hippo.png, so the .png is the one reported.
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
            found.problems.push_back(unknown_name_problem(file.string(), name));
            continue;
        }
        // A linear search, because the pictures are still in file name order here and are put in
        // animal order only at the end.
        const auto earlier =
            std::find_if(found.pictures.begin(), found.pictures.end(),
                         [&](const SourcePicture &picture) { return picture.animal == *animal; });
        if (earlier != found.pictures.end()) {
            found.problems.push_back(
                second_picture_problem(file.string(), *animal, earlier->file.filename().string()));
            continue;
        }
        found.pictures.push_back({*animal, file});
    }
    // If a misnamed picture has already left a problem, that explains the empty result, and the
    // passed-over files stay notes.
    if (found.pictures.empty() && found.problems.empty()) {
        // The files passed over are then why: "tiger.bmp: passed over (...)".
        found.problems = std::move(found.notes);
        // A moved-from vector has unspecified contents, so it is emptied explicitly.
        found.notes.clear();
        found.problems.push_back(
            directory.string() + ": " +
            (files.empty() ? "holds no files" : "holds no picture the command can use") +
            "; it must hold pictures named after the animals they show (caribou.png, "
            "polar-bear.jpg, hippo.svg ...), each a " +
            picture_extensions() + " file");
    }
    // No two entries share an animal by now, so the unstable sort still gives one definite order.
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
            // The limit and the advice are added only when the failure text matches exactly; any
            // other failure is reported as it stands.
            if (!run.finished)
                throw std::runtime_error(source.file.string() + ": cannot be read: " + run.failure +
                                         (run.failure == "ran out of memory"
                                              ? " (over " + memory_in_megabytes(limits) + "); " +
                                                    smaller_picture_advice()
                                              : ""));
            made = read_answer(run.answer, artwork::picture_width(source.animal),
                               artwork::picture_height(source.animal), artwork::silhouette_size);
        } catch (const std::runtime_error &error) {
            artwork.problems.push_back(naming_the_file(source.file.string(), error.what()));
            continue;
        }
        add_to_artwork(artwork, source.animal, source.file.string(), std::move(made));
    }
    return artwork;
}

} // namespace user_art
