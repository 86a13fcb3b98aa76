// korvalembitrus-art [--preview FILE] SOURCE_DIR OUT_DIR
// Makes a complete artwork directory for the game from ordinary pictures:
// SOURCE_DIR holds pictures named by animal (caribou.png, polar-bear.jpg,
// hippopotamus.svg ...); every animal without one keeps the game's own
// artwork. OUT_DIR receives the 32 pictures, the two platform files and
// CREDITS, all at once or, on any error, not at all.
#include "art_options.h"
#include "artwork_directory.h"
#include "contact_sheet_png.h"
#include "data_directory.h"
#include "output_directory.h"
#include "user_artwork.h"
#include "version.h"

#include <cstring>
#include <iostream>

namespace {

constexpr const char *usage = "usage: korvalembitrus-art [--preview FILE] SOURCE_DIR OUT_DIR\n"
                              "       korvalembitrus-art --help | --version\n";

// Every problem of the run, one line each, and nothing written; or the
// artwork written, all of it.
bool make_artwork_directory(const std::filesystem::path &source,
                            const std::filesystem::path &output, const char *preview) {
    const std::filesystem::path data = user_art::find_game_data();
    const user_art::SourcePictures found = user_art::find_source_pictures(source);
    const user_art::UserArtwork made = user_art::make_user_artwork(found.pictures);
    std::vector<std::string> problems = found.problems;
    problems.insert(problems.end(), made.problems.begin(), made.problems.end());
    for (const std::string &problem :
         user_art::output_problems(output, user_art::game_data_files()))
        problems.push_back(problem);
    if (!problems.empty()) {
        for (const std::string &problem : problems)
            std::cerr << "korvalembitrus-art: " << problem << '\n';
        return false;
    }

    user_art::StagedDirectory staged(output);
    user_art::write_artwork_directory(data, staged.path(), made, source.string());

    if (preview)
        user_art::write_contact_sheet(staged.path(), made, preview);
    staged.move_into_place();

    std::vector<std::string> notes = found.notes;
    notes.insert(notes.end(), made.notes.begin(), made.notes.end());
    for (const std::string &note : notes)
        std::cerr << "korvalembitrus-art: " << note << '\n';
    std::cout << "korvalembitrus-art: wrote " << output.string() << ": " << found.pictures.size()
              << " of 16 animals from your pictures, the others built in\n";
    return true;
}

} // namespace

int main(int argc, char **argv) {
    const char *preview = nullptr;
    int first = 1;
    if (argc > 1 &&
        (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0)) {
        std::cout << (argv[1][2] == 'h' ? std::string(usage) + "\n" +
                                              platform::help_lines(user_art::art_options())
                                        : std::string("korvalembitrus-art ") + ak_version + "\n");
        return std::cout.flush() ? 0 : 1;
    }
    if (argc > 2 && std::strcmp(argv[1], "--preview") == 0) {
        preview = argv[2];
        first = 3;
    }
    if (argc - first != 2 || argv[first][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    try {
        if (!make_artwork_directory(argv[first], argv[first + 1], preview))
            return 1;
    } catch (const std::exception &error) {
        std::cerr << "korvalembitrus-art: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
