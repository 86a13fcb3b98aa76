/*
 * Turns the icon set into a picture and a silhouette for each animal, and gives the checks and the
 * credits their view of the same set. One table ties each animal to an icon name and to the way
 * its drawing is obtained. An icon, or the drawing that replaces it, is chosen, passed through the
 * subject finder and then rendered. No drawing is kept between calls: the check functions derive
 * them again and match them by file name to the files passed in, so those have to come from
 * make_artwork_set with the same icons.
 */
#include "artwork_set.h"

#include "drawn_animals.h"
#include "game/animal_spaces.h"
#include "icon_shapes.h"
#include "picture.h"
#include "silhouette.h"
#include "subject.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace artwork {
namespace {

// The animals that the icon set does not draw as the game needs them are
// made from its icons shape by shape, in the set's own colours.
enum class Edit {
    // The set's own icon is used as it stands, and its credit line names no change.
    none,
    caribou,    // drawn anew: a lower head and swept-back antlers
    deer,       // drawn anew: a slender doe, its white tail raised
    polar_bear, // drawn anew: a bear's body, long neck and small ears
    moose,      // drawn anew: palmate antlers, shoulder hump, long muzzle
    beaver,     // drawn anew: side-on, with its flat tail
    tiger,      // drawn anew: a cat's long body and tail
    hippo,      // drawn anew: yawning, a barrel body on short legs
    squirrel,   // drawn anew: its tail curled over its back
    rabbit,     // drawn anew: sitting up, its long ears tall
};

using game::Animal;

struct AnimalArtwork {
    Animal animal;
    // Looked up in the icon set and quoted in the credits, also where the drawing is made anew.
    // Two animals may share one: caribou and deer both name "deer".
    const char *icon;
    Edit edit;
};

// In the game's animal order; the file names and the pictures' places come
// from the game's own tables.
constexpr AnimalArtwork animals[] = {
    {Animal::caribou,      "deer",           Edit::caribou   },
    {Animal::polar_bear,   "polar-bear",     Edit::polar_bear},
    {Animal::skunk,        "skunk",          Edit::none      },
    {Animal::hippopotamus, "hippopotamus",   Edit::hippo     },
    {Animal::moose,        "moose",          Edit::moose     },
    {Animal::kangaroo,     "kangaroo",       Edit::none      },
    {Animal::rabbit,       "rabbit-face",    Edit::rabbit    },
    {Animal::tiger,        "tiger",          Edit::tiger     },
    {Animal::penguin,      "penguin",        Edit::none      },
    {Animal::camel,        "two-hump-camel", Edit::none      },
    {Animal::seal,         "seal",           Edit::none      },
    {Animal::deer,         "deer",           Edit::deer      },
    {Animal::beaver,       "beaver",         Edit::beaver    },
    {Animal::elephant,     "elephant",       Edit::none      },
    {Animal::giraffe,      "giraffe",        Edit::none      },
    {Animal::squirrel,     "chipmunk",       Edit::squirrel  },
};
// Entry i has to hold the animal whose value is i, which relies on the enumerators counting up
// from 0 without gaps.
constexpr bool in_animal_order() {
    for (int i = 0; i < game::animal_count; ++i)
        if (animals[i].animal != static_cast<Animal>(i))
            return false;
    return true;
}
// The size is compared first: with a table too short, && stops there and the order test does not
// read past its end.
static_assert(std::size(animals) == game::animal_count && in_animal_order());

// Gives the shape an animal is made from, before the subject is cut out. The icon is fetched ahead
// of the switch, so a name the set lacks throws even when the drawing does not use that icon; the
// credits therefore cannot name an icon that is absent.
Icon edited(const IconSet &icons, const AnimalArtwork &art) {
    const Icon icon = icons.icon(art.icon);
    switch (art.edit) {
    case Edit::none:
        return icon;
    case Edit::caribou:
        return drawn_caribou();
    case Edit::deer:
        return drawn_deer();
    case Edit::polar_bear:
        // Mirrored here, not in the drawing function. The credit line's "facing right" describes
        // the result, so the two change together.
        return mirrored(drawn_polar_bear());
    case Edit::beaver:
        return drawn_beaver();
    case Edit::tiger:
        return drawn_tiger();
    case Edit::hippo:
        return drawn_hippo();
    case Edit::squirrel:
        return drawn_squirrel();
    case Edit::rabbit:
        return drawn_rabbit();
    case Edit::moose:
        return drawn_moose();
    }
    // The switch has no default, which lets a compiler warn about an enumerator without a case;
    // one that slips through ends here instead of returning nothing.
    throw std::logic_error("an edit without its drawing");
}

// The animal as a user's picture of it would be taken: through the one
// subject finder that both sets share.
Drawing animal_alone(const Icon &icon) {
    Subject subject = find_subject(Drawing(icon));
    // No subject found is an error carrying the finder's own reason, and it stops the whole set
    // rather than leaving one animal out.
    if (!subject.drawing)
        throw std::runtime_error(subject.why_not);
    return std::move(*subject.drawing);
}

// Builds "file: icon" plus the change, if there is one. The skunk's line ends after ": skunk",
// while the squirrel's goes on from ": chipmunk" with ", drawn anew". A new Edit needs its text
// here as well as its case in edited, since without one the line would silently claim no change.
std::string source_line(const char *file, const AnimalArtwork &art) {
    const char *change = "";
    switch (art.edit) {
    case Edit::none:
        break;
    case Edit::caribou:
        change = ", drawn anew side-on in the set's style: the caribou's lower head, swept-back "
                 "antlers, white mane and dark brown coat";
        break;
    case Edit::deer:
        change = ", drawn anew side-on in the set's style and its colours: a slender doe on "
                 "long thin legs, its big ears up and its white tail raised";
        break;
    case Edit::polar_bear:
        change = ", drawn anew side-on in the set's style and the colours of its face: a bear's "
                 "body, long neck and small ear, facing right";
        break;
    case Edit::moose:
        change = ", drawn anew side-on in the set's style and its colours: broad palmate "
                 "antlers, a shoulder hump and a long muzzle";
        break;
    case Edit::tiger:
        change = ", drawn anew side-on in the set's style and its colours: a cat's long body "
                 "and long tail";
        break;
    case Edit::hippo:
        change = ", drawn anew side-on in the set's style and its colours: its mouth wide "
                 "open, a barrel body on short legs, small ears and eyes high on its head";
        break;
    case Edit::squirrel:
        change = ", drawn anew in the set's style and its colours: sitting up, its bushy tail "
                 "curled over its back";
        break;
    case Edit::rabbit:
        change = ", drawn anew side-on in the set's style and its colours: the whole rabbit "
                 "sitting up, its long ears standing tall";
        break;
    case Edit::beaver:
        change = ", drawn anew side-on in the set's style and its colours: on all fours, its "
                 "flat tail held out behind";
        break;
    }
    return std::string(file) + ": " + art.icon + change;
}

} // namespace

std::vector<PictureSource> picture_sources(const IconSet &icons) {
    std::vector<PictureSource> sources;
    for (const AnimalArtwork &art : animals)
        sources.push_back({art.animal, animal_alone(edited(icons, art)), picture_width(art.animal),
                           picture_height(art.animal)});
    return sources;
}

std::vector<ArtworkFile> make_artwork_set(const IconSet &icons) {
    std::vector<ArtworkFile> files;
    for (const PictureSource &source : picture_sources(icons))
        files.push_back({picture_file(source.animal),
                         make_picture(source.drawing, source.width, source.height)});
    // The drawings are made a second time, through the same two steps as the pictures, so an
    // animal's silhouette and picture show the same shape.
    for (const AnimalArtwork &art : animals)
        files.push_back(
            {silhouette_file(art.animal), make_silhouette(animal_alone(edited(icons, art)))});
    return files;
}

std::vector<CheckedSilhouette> silhouettes_to_check(const IconSet &icons,
                                                    const std::vector<ArtworkFile> &files) {
    std::vector<CheckedSilhouette> set;
    for (const AnimalArtwork &art : animals) {
        const char *name = silhouette_file(art.animal);
        // Compares the text of the names, since made.name is a std::string.
        const auto file = std::find_if(files.begin(), files.end(),
                                       [&](const ArtworkFile &made) { return made.name == name; });
        // A missing file throws, so the check cannot pass by skipping an animal.
        if (file == files.end())
            throw std::runtime_error(std::string("the set has no ") + name);
        // The outline is taken from the drawing, not from the finished silhouette, which gives the
        // check something independent to compare the image with.
        set.push_back({name, file->image, outline_of(animal_alone(edited(icons, art)))});
    }
    return set;
}

std::vector<OutlineFigures> outlines_to_check(const IconSet &icons,
                                              const std::vector<ArtworkFile> &files) {
    std::vector<OutlineFigures> figures;
    for (const PictureSource &source : picture_sources(icons)) {
        const char *name = picture_file(source.animal);
        const auto file = std::find_if(files.begin(), files.end(),
                                       [&](const ArtworkFile &made) { return made.name == name; });
        if (file == files.end())
            throw std::runtime_error(std::string("the set has no ") + name);
        // The drawing is rendered again in full colour at the picture's own width and height, to
        // be measured against the indexed image made from it.
        figures.push_back(
            {name, dark_band_share(picture_source(source.drawing, source.width, source.height),
                                   file->image)});
    }
    return figures;
}

// Pictures first, then silhouettes, the same order as make_artwork_set, so line n describes file
// n.
std::vector<std::string> artwork_sources() {
    std::vector<std::string> lines;
    for (const AnimalArtwork &art : animals)
        lines.push_back(source_line(picture_file(art.animal), art));
    for (const AnimalArtwork &art : animals)
        lines.push_back(source_line(silhouette_file(art.animal), art));
    return lines;
}

} // namespace artwork
