#include "artwork_set.h"

#include "game/animal_spaces.h"
#include "icon_shapes.h"
#include "picture.h"
#include "pictures/silhouette_store.h"
#include "silhouette.h"

#include <iterator>

namespace artwork {
namespace {

enum class Edit { none, doe };

using game::Animal;

struct AnimalArtwork {
    Animal animal;
    const char *icon;
    const char *silhouette_icon; // a different icon where the picture's makes a poor silhouette
    Edit edit;
};

// In the game's animal order; the file names and the pictures' places come
// from the game's own tables. The rabbit's silhouette is its face: the whole
// rabbit, ear laid back, is a round blob at 40 pixels, while the face shows
// the two tall ears.
constexpr AnimalArtwork animals[] = {
    {Animal::caribou,      "deer",           "deer",           Edit::none},
    {Animal::polar_bear,   "polar-bear",     "polar-bear",     Edit::none},
    {Animal::skunk,        "skunk",          "skunk",          Edit::none},
    {Animal::hippopotamus, "hippopotamus",   "hippopotamus",   Edit::none},
    {Animal::moose,        "moose",          "moose",          Edit::none},
    {Animal::kangaroo,     "kangaroo",       "kangaroo",       Edit::none},
    {Animal::rabbit,       "rabbit",         "rabbit-face",    Edit::none},
    {Animal::tiger,        "tiger",          "tiger",          Edit::none},
    {Animal::penguin,      "penguin",        "penguin",        Edit::none},
    {Animal::camel,        "two-hump-camel", "two-hump-camel", Edit::none},
    {Animal::seal,         "seal",           "seal",           Edit::none},
    {Animal::deer,         "deer",           "deer",           Edit::doe },
    {Animal::beaver,       "beaver",         "beaver",         Edit::none},
    {Animal::elephant,     "elephant",       "elephant",       Edit::none},
    {Animal::giraffe,      "giraffe",        "giraffe",        Edit::none},
    {Animal::squirrel,     "chipmunk",       "chipmunk",       Edit::none},
};
constexpr bool in_animal_order() {
    for (int i = 0; i < game::animal_count; ++i)
        if (animals[i].animal != static_cast<Animal>(i))
            return false;
    return true;
}
static_assert(std::size(animals) == game::animal_count && in_animal_order());

// The deer's antlers are the only shapes it draws wholly above this line.
constexpr double antler_line = 8;

Icon edited(const Icon &icon, Edit edit) {
    return edit == Edit::doe ? without_shapes_above(icon, antler_line) : icon;
}

std::string source_line(const char *file, const char *icon, Edit edit) {
    return std::string(file) + ": " + icon + (edit == Edit::doe ? ", without its antlers" : "");
}

} // namespace

std::vector<ArtworkFile> make_artwork_set(const IconSet &icons) {
    std::vector<ArtworkFile> files;
    for (const AnimalArtwork &art : animals)
        files.push_back({picture_file(art.animal),
                         make_picture(edited(icons.icon(art.icon), art.edit),
                                      picture_width(art.animal), picture_height(art.animal))});
    for (const AnimalArtwork &art : animals)
        files.push_back({silhouette_file(art.animal),
                         make_silhouette(edited(icons.icon(art.silhouette_icon), art.edit))});
    return files;
}

std::vector<std::string> artwork_sources() {
    std::vector<std::string> lines;
    for (const AnimalArtwork &art : animals)
        lines.push_back(source_line(picture_file(art.animal), art.icon, art.edit));
    for (const AnimalArtwork &art : animals)
        lines.push_back(source_line(silhouette_file(art.animal), art.silhouette_icon, art.edit));
    return lines;
}

} // namespace artwork
