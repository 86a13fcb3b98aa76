/*
 * Fills a directory with a complete set of game data: the run-time files are copied from the
 * game's data, the user's pictures are written after them, and a CREDITS text naming both comes
 * last. That order lets a picture replace the copied file of the same name. The directory must
 * already exist, as nothing here creates it, and a failed copy throws, leaving what was written so
 * far.
 */
#include "artwork_directory.h"

#include "game/runtime_files.h"
#include "text_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace user_art {
namespace {

std::string read_text(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path.string() + ": cannot be read");
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

std::vector<std::string> game_data_files() {
    std::vector<std::string> files = game::runtime_files();
    files.emplace_back("CREDITS");
    return files;
}

// The source is quoted as given, and the built-in credits follow whole after a blank line.
std::string credits_text(const UserArtwork &made, const std::string &source,
                         const std::string &built_in_credits) {
    // There is at least one: a set without a picture of the user's is neither
    // written by the command nor played or saved by the panel.
    std::string text = "Artwork of your own, made with korvalembitrus-art from " + source + ":\n";
    for (const std::string &line : made.credits)
        text += "  " + line + "\n";
    text += "Every other picture and silhouette here is the game's own, credited below.\n";
    return text + "\n" + built_in_credits;
}

void write_artwork_directory(const std::filesystem::path &data,
                             const std::filesystem::path &directory, const UserArtwork &made,
                             const std::string &source) {
    // CREDITS is left out of the copy because it is composed anew below from the original's text.
    for (const std::string &file : game_data_files())
        if (file != "CREDITS")
            std::filesystem::copy_file(data / file, directory / file,
                                       std::filesystem::copy_options::overwrite_existing);
    for (const artwork::ArtworkFile &file : made.files)
        bmp::write_bmp4((directory / file.name).string(), file.image);
    artwork::write_text_file(directory / "CREDITS",
                             credits_text(made, source, read_text(data / "CREDITS")));
}

} // namespace user_art
