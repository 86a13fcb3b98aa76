// korvalembitrus-art in the browser: the page's "Your pictures" panel decodes
// each picture to RGBA and hands it here, where the command's own code makes
// it into the animal's picture and silhouette, writes the artwork directory
// and draws the preview. The functions are called from web/pictures.js.
#include "animal_names.h"
#include "artwork_directory.h"
#include "artwork_files.h"
#include "contact_sheet.h"
#include "file_completeness.h"
#include "made_picture.h"
#include "platform/little_endian.h"
#include "refusals.h"
#include "silhouette.h"
#include "svg_reference_rules.h"
#include "svg_scan.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Where the module keeps the game's own files (from the game's package, and
// CREDITS, which the page writes), and where the set is written.
constexpr const char *game_data = "/";
constexpr const char *set_directory = "/set";
constexpr const char *source = "pictures chosen in the web page";
constexpr const char *not_enough_memory = "not enough memory to make it into artwork";

struct Entry {
    std::string file;
    user_art::MadePicture made;
};

// The user's pictures, one place per animal in the game's order.
std::array<std::optional<Entry>, game::animal_count> entries;
// The decoded picture handed over, straight (not premultiplied) RGBA.
std::vector<std::uint8_t> rgba;
int rgba_width = 0, rgba_height = 0;
// What the last call has to say: a refusal, a note, a name; and the bytes it made.
std::string message;
std::array<std::vector<std::uint8_t>, 2> made_files;
std::string made_warnings;
user_art::SheetImage sheet{0, 0, {}};

game::Animal animal_at(int index) {
    return static_cast<game::Animal>(index);
}

bool valid_animal(int index) {
    return index >= 0 && index < game::animal_count;
}

// The why of a built-in silhouette, then the warnings, a line each (the
// sheet's words, a tab, the note's), for the page to keep and hand back.
std::string kept_text(const user_art::MadePicture &made) {
    std::string text = made.why_no_silhouette + "\n";
    for (const user_art::PictureWarning &warning : made.warnings)
        text += warning.sheet + "\t" + warning.line + "\n";
    return text;
}

void take_kept_text(const std::string &text, user_art::MadePicture &made) {
    std::istringstream lines(text);
    std::getline(lines, made.why_no_silhouette);
    for (std::string line; std::getline(lines, line);)
        if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
            made.warnings.push_back({line.substr(0, tab), line.substr(tab + 1)});
}

void keep_made_files(const user_art::MadePicture &made) {
    made_warnings = kept_text(made);
    made_files[0] = bmp::encode_bmp4(made.picture);
    made_files[1] =
        made.silhouette ? bmp::encode_bmp4(*made.silhouette) : std::vector<std::uint8_t>{};
}

artwork::RgbaImage laid_over_black() {
    artwork::RgbaImage image{rgba_width, rgba_height, {}};
    image.pixels.reserve(rgba.size() / 4);
    for (std::size_t at = 0; at + 3 < rgba.size(); at += 4)
        image.pixels.push_back(
            artwork::laid_over_black(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]));
    return image;
}

// The BMP bytes of a made file, as the page kept them or a saved set holds
// them: the picture, or why it is not the animal's (in `why`).
std::optional<bmp::IndexedImage> kept_image(const std::uint8_t *bytes, int size, int width,
                                            int height, std::string &why) {
    namespace layout = pictures::bmp_layout;
    const std::string wanted = " pixels, where the game's file is " + std::to_string(width) +
                               " x " + std::to_string(height);
    // The size it declares, before its pixels are read.
    if (size >= static_cast<int>(layout::headers_bytes) && bytes[0] == 'B' && bytes[1] == 'M') {
        const std::uint32_t declared_width = platform::read_u32(bytes + layout::width);
        const std::uint32_t declared_height = platform::read_u32(bytes + layout::height);
        if (declared_width != static_cast<std::uint32_t>(width) ||
            declared_height != static_cast<std::uint32_t>(height)) {
            why = "it declares " + std::to_string(declared_width) + " x " +
                  std::to_string(declared_height) + wanted;
            return std::nullopt;
        }
    }
    try {
        return bmp::decode_bmp4({bytes, bytes + size});
    } catch (const std::invalid_argument &error) {
        why = error.what();
    }
    return std::nullopt;
}

// The largest file a set can hold: the largest picture's BMP, or the
// largest of the game's own files (CREDITS with a line for each animal).
std::uintmax_t largest_set_file() {
    constexpr std::uintmax_t credits_line_room = 1024;
    std::uintmax_t largest = 0;
    for (int index = 0; index < game::animal_count; ++index) {
        const std::uintmax_t stride =
            pictures::bmp_layout::row_stride(artwork::picture_width(animal_at(index)));
        const auto height = static_cast<std::uintmax_t>(artwork::picture_height(animal_at(index)));
        largest = std::max(largest, bmp::pixel_data_offset + stride * height);
    }
    for (const std::filesystem::directory_entry &file :
         std::filesystem::directory_iterator(game_data))
        if (file.is_regular_file())
            largest = std::max(largest, file.file_size() + game::animal_count * credits_line_room);
    return largest;
}

// The size a PNG, GIF or JPEG file declares in its header, as gdk-pixbuf
// reads it on the desktop before decoding: false when the header does not
// say (the browser is asked then). The browser's own decoders refuse a
// picture far larger than the tool's limit without telling its size.
bool declared_size(std::string_view file, double &width, double &height) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(file[at]); };
    const auto big_endian = [&](std::size_t at, int bytes) {
        double value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value * 256 + byte(at + static_cast<std::size_t>(i));
        return value;
    };
    if (file.size() >= 24 && file.starts_with("\x89PNG\r\n\x1a\n") &&
        file.substr(12, 4) == "IHDR") {
        width = big_endian(16, 4);
        height = big_endian(20, 4);
        return true;
    }
    if (file.size() >= 10 && (file.starts_with("GIF87a") || file.starts_with("GIF89a"))) {
        width = byte(6) + 256.0 * byte(7);
        height = byte(8) + 256.0 * byte(9);
        return true;
    }
    if (!file.starts_with("\xff\xd8"))
        return false;
    // A JPEG's markers up to its frame header (SOF0 to SOF15 but DHT, JPG, DAC).
    for (std::size_t at = 2; at + 9 <= file.size();) {
        if (byte(at) != 0xff)
            return false;
        const unsigned marker = byte(at + 1);
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
            marker != 0xcc) {
            height = big_endian(at + 5, 2);
            width = big_endian(at + 7, 2);
            return true;
        }
        at += 2 + static_cast<std::size_t>(big_endian(at + 2, 2));
    }
    return false;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char *art_message() {
    return message.c_str();
}

// The animals' names in the game's order, for the menu beside a picture.
EMSCRIPTEN_KEEPALIVE int art_animal_count() {
    return game::animal_count;
}

EMSCRIPTEN_KEEPALIVE const char *art_animal_name(int animal) {
    message = valid_animal(animal) ? user_art::animal_name(animal_at(animal)) : "";
    return message.c_str();
}

// The names of the animal's two files in a set.
EMSCRIPTEN_KEEPALIVE const char *art_picture_file(int animal) {
    return artwork::picture_file(animal_at(animal));
}

EMSCRIPTEN_KEEPALIVE const char *art_silhouette_file(int animal) {
    return artwork::silhouette_file(animal_at(animal));
}

// The animal the file's name names, or -1 with the refusal in art_message.
EMSCRIPTEN_KEEPALIVE int art_animal_named(const char *file_name) {
    const std::string name = user_art::name_in_file_name(file_name);
    if (const std::optional<game::Animal> animal = user_art::animal_named(name))
        return static_cast<int>(*animal);
    message = user_art::unknown_name_problem(file_name, name);
    return -1;
}

// The animal whose name is nearest to the file's name, for the menu beside
// a picture named after no animal (a camera's "IMG_2041"); -1 when none is near.
EMSCRIPTEN_KEEPALIVE int art_nearest_animal(const char *file_name) {
    const std::string nearest =
        user_art::nearest_animal_name(user_art::name_in_file_name(file_name));
    const std::optional<game::Animal> animal =
        nearest.empty() ? std::nullopt : user_art::animal_named(nearest);
    return animal ? static_cast<int>(*animal) : -1;
}

// The desktop's refusals of a file's bytes, before any decoder sees them,
// in its order: an SVG document that is not well-formed or refers outside
// itself (svg: 1); a HEIC photo, a size too large, a file cut short or
// broken in its structure. 1 with the line in art_message; 0 when the
// bytes may go to the browser's decoder.
EMSCRIPTEN_KEEPALIVE int art_refused_bytes(const char *file_name, const char *extension, int svg,
                                           const char *bytes, int size) {
    const std::string_view file{bytes, static_cast<std::size_t>(size)};
    if (svg) {
        std::string reference;
        if (user_art::scanned_svg_is_self_contained(file, reference))
            return 0;
        message = user_art::naming_the_file(file_name, user_art::svg_problem(reference));
        return 1;
    }
    if (user_art::phone_format(file, extension) == "HEIC") {
        message = user_art::naming_the_file(file_name, user_art::heic_problem());
        return 1;
    }
    double width = 0, height = 0;
    if (declared_size(file, width, height))
        if (const std::string problem = user_art::too_large_problem(width, height);
            !problem.empty()) {
            message = user_art::naming_the_file(file_name, problem);
            return 1;
        }
    if (const std::string why = user_art::why_incomplete(file); !why.empty()) {
        message = user_art::naming_the_file(file_name, "damaged: " + why);
        return 1;
    }
    return 0;
}

// The desktop's refusal of the size a picture declares, before it is
// decoded: 1 with the line in art_message.
EMSCRIPTEN_KEEPALIVE int art_refused_size(const char *file_name, double width, double height) {
    message = user_art::too_large_problem(width, height);
    if (message.empty())
        return 0;
    message = user_art::naming_the_file(file_name, message);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char *art_second_picture(const char *file_name, int animal,
                                                    const char *earlier_file_name) {
    message = user_art::second_picture_problem(file_name, animal_at(animal), earlier_file_name);
    return message.c_str();
}

EMSCRIPTEN_KEEPALIVE const char *art_unreadable(const char *file_name, const char *why) {
    message = user_art::unreadable_problem(file_name, why);
    return message.c_str();
}

// Room for a decoded picture of width x height, RGBA, for the page to fill;
// null when the picture is refused for its size (or the memory is short),
// with the reason in art_message.
EMSCRIPTEN_KEEPALIVE std::uint8_t *art_pixels(const char *file_name, int width, int height) {
    rgba.clear();
    rgba.shrink_to_fit();
    rgba_width = width;
    rgba_height = height;
    if (const std::string problem = user_art::size_problem(width, height); !problem.empty()) {
        message = user_art::naming_the_file(file_name, problem);
        return nullptr;
    }
    try {
        rgba.resize(static_cast<std::size_t>(width) * height * 4);
    } catch (const std::bad_alloc &) {
        message = user_art::naming_the_file(file_name, not_enough_memory);
        return nullptr;
    }
    return rgba.data();
}

// Makes the picture in art_pixels into the animal's artwork. 1: made, with
// art_message empty or the notes the command gives for it, one a line (why
// the silhouette is the built-in one, the picture's warnings); 0: refused,
// the reason in art_message. The files are in art_made_file and the warnings
// in art_made_warnings until the next call; the set takes them through
// art_take.
EMSCRIPTEN_KEEPALIVE int art_make(int animal, const char *file_name) {
    message.clear();
    int made = 0;
    try {
        const user_art::MadePicture picture =
            user_art::artwork_from_picture(artwork::Drawing(laid_over_black()), animal_at(animal));
        keep_made_files(picture);
        user_art::UserArtwork alone;
        user_art::add_to_artwork(alone, animal_at(animal), file_name, picture);
        for (const std::string &note : alone.notes)
            message += (message.empty() ? "" : "\n") + note;
        made = 1;
    } catch (const std::bad_alloc &) {
        message = user_art::naming_the_file(file_name, not_enough_memory);
    } catch (const std::exception &error) {
        message = user_art::naming_the_file(file_name, error.what());
    }
    rgba.clear();
    rgba.shrink_to_fit();
    return made;
}

// What the page keeps of the last made picture beside its files, and hands
// back to art_take: the why of a built-in silhouette on the first line, then
// each warning on a line, its two forms (the sheet's words, the note's) apart
// by a tab.
EMSCRIPTEN_KEEPALIVE const char *art_made_warnings() {
    return made_warnings.c_str();
}

// which: 0 the picture, 1 the silhouette (empty when the built-in one is kept).
EMSCRIPTEN_KEEPALIVE const std::uint8_t *art_made_file(int which) {
    return made_files[static_cast<std::size_t>(which)].data();
}

EMSCRIPTEN_KEEPALIVE int art_made_size(int which) {
    return static_cast<int>(made_files[static_cast<std::size_t>(which)].size());
}

// Takes back a picture made earlier (kept by the page, or from a saved set):
// its two files as BMP bytes, silhouette_size 0 for the built-in silhouette,
// and what art_made_warnings said of it. 1 with art_message holding the
// notes the command gives for it; 0 when they are not the animal's files,
// the file and the reason in art_message.
EMSCRIPTEN_KEEPALIVE int art_take(int animal, const char *file_name, const std::uint8_t *picture,
                                  int picture_size, const std::uint8_t *silhouette,
                                  int silhouette_size, const char *kept) {
    const game::Animal which = animal_at(animal);
    std::string why;
    std::optional<bmp::IndexedImage> made_picture = kept_image(
        picture, picture_size, artwork::picture_width(which), artwork::picture_height(which), why);
    if (!made_picture) {
        message = user_art::naming_the_file(artwork::picture_file(which), why);
        return 0;
    }
    std::optional<bmp::IndexedImage> made_silhouette;
    if (silhouette_size > 0) {
        made_silhouette = kept_image(silhouette, silhouette_size, artwork::silhouette_size,
                                     artwork::silhouette_size, why);
        if (!made_silhouette) {
            message = user_art::naming_the_file(artwork::silhouette_file(which), why);
            return 0;
        }
    }
    Entry entry{
        file_name, {std::move(*made_picture), std::move(made_silhouette), "", {}}
    };
    take_kept_text(kept, entry.made);
    user_art::UserArtwork alone;
    user_art::add_to_artwork(alone, which, file_name, entry.made);
    message.clear();
    for (const std::string &note : alone.notes)
        message += (message.empty() ? "" : "\n") + note;
    entries[static_cast<std::size_t>(animal)] = std::move(entry);
    return 1;
}

// The most bytes one file of a saved set may unpack to.
EMSCRIPTEN_KEEPALIVE double art_largest_set_file() {
    return static_cast<double>(largest_set_file());
}

EMSCRIPTEN_KEEPALIVE void art_forget(int animal) {
    entries[static_cast<std::size_t>(animal)].reset();
}

// From a saved set's CREDITS: the file the animal's picture came from, in
// art_message; 0 when the animal's pictures are the game's own, 2 when its
// silhouette came with the picture, 1 when not.
EMSCRIPTEN_KEEPALIVE int art_credited(const char *credits, int animal) {
    const std::optional<user_art::CreditedPicture> credited =
        user_art::credited_picture(credits, animal_at(animal));
    message = credited ? credited->file_name : "";
    return credited ? (credited->with_silhouette ? 2 : 1) : 0;
}

// Writes the whole set into /set (the game's files, the user's over them,
// CREDITS) and draws the preview. 0 on failure, the reason in art_message.
EMSCRIPTEN_KEEPALIVE int art_write_set() {
    try {
        user_art::UserArtwork made;
        for (int index = 0; index < game::animal_count; ++index)
            if (const std::optional<Entry> &entry = entries[static_cast<std::size_t>(index)])
                user_art::add_to_artwork(made, animal_at(index), entry->file, entry->made);
        std::filesystem::create_directories(set_directory);
        user_art::write_artwork_directory(game_data, set_directory, made, source);
        sheet = user_art::contact_sheet(set_directory, made);
        return 1;
    } catch (const std::exception &error) {
        message = error.what();
        return 0;
    }
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t *art_sheet_rgb() {
    return sheet.rgb.data();
}

EMSCRIPTEN_KEEPALIVE int art_sheet_width() {
    return sheet.width;
}

EMSCRIPTEN_KEEPALIVE int art_sheet_height() {
    return sheet.height;
}
}
