#include "artwork_set.h"

#include "icon_shapes.h"
#include "picture.h"
#include "silhouette.h"

namespace artwork {
namespace {

enum class Edit { none, doe };

struct AnimalArtwork {
    const char *picture_file;
    int picture_width;
    const char *silhouette_file;
    const char *icon;
    const char *silhouette_icon; // a different icon where the picture's makes a poor silhouette
    Edit edit;
};

// In the game's animal order. The rabbit's silhouette is its face: the
// whole rabbit, ear laid back, is a round blob at 40 pixels, while the face
// shows the two tall ears.
constexpr AnimalArtwork animals[] = {
    {"caribou.bmp",  340, "wcaribou.bmp", "deer",           "deer",           Edit::none},
    {"polarb.bmp",   340, "wpolarb.bmp",  "polar-bear",     "polar-bear",     Edit::none},
    {"skunk.bmp",    340, "wskunk.bmp",   "skunk",          "skunk",          Edit::none},
    {"hippo.bmp",    340, "whippo.bmp",   "hippopotamus",   "hippopotamus",   Edit::none},
    {"moose.bmp",    340, "wmoose.bmp",   "moose",          "moose",          Edit::none},
    {"kangru.bmp",   290, "wkangru.bmp",  "kangaroo",       "kangaroo",       Edit::none},
    {"rabbit.bmp",   340, "wrabbit.bmp",  "rabbit",         "rabbit-face",    Edit::none},
    {"tiger.bmp",    340, "wtiger.bmp",   "tiger",          "tiger",          Edit::none},
    {"penguins.bmp", 340, "wpenguin.bmp", "penguin",        "penguin",        Edit::none},
    {"camel.bmp",    340, "wcamel.bmp",   "two-hump-camel", "two-hump-camel", Edit::none},
    {"seal.bmp",     340, "wseal.bmp",    "seal",           "seal",           Edit::none},
    {"deer.bmp",     340, "wdeer.bmp",    "deer",           "deer",           Edit::doe },
    {"beaver.bmp",   340, "wbeaver.bmp",  "beaver",         "beaver",         Edit::none},
    {"elfant.bmp",   340, "welfant.bmp",  "elephant",       "elephant",       Edit::none},
    {"giraffe.bmp",  340, "wgiraffe.bmp", "giraffe",        "giraffe",        Edit::none},
    {"squirrel.bmp", 340, "wsqurl.bmp",   "chipmunk",       "chipmunk",       Edit::none},
};

// The deer's antlers are the only shapes it draws wholly above this line.
constexpr double antler_line = 8;

Icon edited(const Icon &icon, Edit edit) {
    return edit == Edit::doe ? without_shapes_above(icon, antler_line) : icon;
}

std::string source_line(const char *file, const char *icon, Edit edit) {
    return std::string(file) + ": " + icon + (edit == Edit::doe ? ", without its antlers" : "");
}

} // namespace

int picture_width(std::size_t animal) {
    return animals[animal].picture_width;
}

std::vector<ArtworkFile> make_artwork_set(const IconSet &icons) {
    std::vector<ArtworkFile> files;
    for (const AnimalArtwork &animal : animals)
        files.push_back(
            {animal.picture_file, make_picture(edited(icons.icon(animal.icon), animal.edit),
                                               animal.picture_width, picture_height)});
    for (const AnimalArtwork &animal : animals)
        files.push_back({animal.silhouette_file,
                         make_silhouette(edited(icons.icon(animal.silhouette_icon), animal.edit))});
    return files;
}

std::vector<std::string> artwork_sources() {
    std::vector<std::string> lines;
    for (const AnimalArtwork &animal : animals)
        lines.push_back(source_line(animal.picture_file, animal.icon, animal.edit));
    for (const AnimalArtwork &animal : animals)
        lines.push_back(source_line(animal.silhouette_file, animal.silhouette_icon, animal.edit));
    return lines;
}

} // namespace artwork
