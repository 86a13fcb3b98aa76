#include "animal_names.h"

#include "artwork_set.h"
#include "game/animal_spaces.h"
#include "picture_extensions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>
#include <vector>

namespace user_art {
namespace {

using game::Animal;

struct OtherName {
    const char *name;
    Animal animal;
};

// The words people use beside the game's own, in English and in the
// languages of the classes that play it. The game's file names are added
// from its tables.
// clang-format off
constexpr std::array other_names{
    OtherName{"reindeer",  Animal::caribou     },
    OtherName{"polar",     Animal::polar_bear  },
    OtherName{"hippo",     Animal::hippopotamus},
    OtherName{"elk",       Animal::moose       },
    OtherName{"roo",       Animal::kangaroo    },
    OtherName{"bunny",     Animal::rabbit      },
    OtherName{"pingouin",  Animal::penguin     },
    OtherName{"pinguin",   Animal::penguin     },
    OtherName{"elefant",   Animal::elephant    },
};
// clang-format on

std::string normalised(std::string_view name) {
    std::string result;
    for (const char c : name)
        if (c != '-' && c != ' ' && c != '_')
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// A file name without its extension: "polarb.bmp" is "polarb", "wpolarb.bmp"
// (the silhouette's, marked by its "w") is "polarb" as well.
std::string file_stem(std::string_view file, bool silhouette) {
    std::string stem(file.substr(0, file.find('.')));
    return normalised(silhouette ? stem.substr(1) : stem);
}

struct Known {
    std::string name;
    Animal animal;
};

// Every name that names an animal, the game's labels first.
const std::vector<Known> &known_names() {
    static const std::vector<Known> known = [] {
        std::vector<Known> names;
        for (int index = 0; index < game::animal_count; ++index)
            names.push_back({animal_name(Animal(index)), Animal(index)});
        for (const OtherName &other : other_names)
            names.push_back({other.name, other.animal});
        for (int index = 0; index < game::animal_count; ++index) {
            const auto animal = static_cast<Animal>(index);
            names.push_back({file_stem(artwork::picture_file(animal), false), animal});
            names.push_back({file_stem(artwork::silhouette_file(animal), true), animal});
        }
        return names;
    }();
    return known;
}

// Letters inserted, removed or changed to turn one word into the other.
std::size_t edit_distance(std::string_view from, std::string_view to) {
    std::vector<std::size_t> row(to.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= from.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= to.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min(
                {row[j] + 1, row[j - 1] + 1, diagonal + (from[i - 1] == to[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[to.size()];
}

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// "rabbit (1)", "rabbit (copy 2)", "rabbit-2", "rabbit_2", "rabbit 2",
// "rabbit copy", "rabbit - Copy", "rabbit copy 3": "rabbit".
std::string without_copy_mark(std::string_view written) {
    std::string name(written);
    auto strip_separators = [&] {
        while (!name.empty() && (name.back() == ' ' || name.back() == '-' || name.back() == '_'))
            name.pop_back();
    };
    auto ends_with_word = [&](std::string_view word) {
        return normalised(name).ends_with(word) && name.size() > word.size();
    };
    if (name.ends_with(')')) {
        const std::size_t open = name.rfind('(');
        if (open != std::string::npos && open > 0)
            name.erase(open);
    }
    strip_separators();
    std::size_t digits = name.size();
    while (digits > 0 && is_digit(name[digits - 1]))
        --digits;
    if (digits < name.size() && digits > 0 &&
        (name[digits - 1] == ' ' || name[digits - 1] == '-' || name[digits - 1] == '_'))
        name.erase(digits);
    strip_separators();
    if (ends_with_word("copy")) {
        name.erase(name.size() - 4);
        strip_separators();
    }
    return name;
}

} // namespace

std::string animal_name(Animal animal) {
    return normalised(game::space_of(animal).label);
}

std::optional<Animal> animal_named(std::string_view name) {
    for (const std::string &wanted : {normalised(name), normalised(without_copy_mark(name))})
        for (const Known &known : known_names())
            if (known.name == wanted)
                return known.animal;
    return std::nullopt;
}

std::string name_in_file_name(const std::filesystem::path &file) {
    std::filesystem::path name = file.filename();
    while (is_picture_file(name))
        name = name.stem();
    return name.string();
}

std::string nearest_animal_name(std::string_view name) {
    const std::string wanted = normalised(without_copy_mark(name));
    // Farther than one letter in three is a different word: "Eichhörnchen"
    // and "IMG_2041" are near no animal.
    const std::size_t bound = std::max<std::size_t>(1, (wanted.size() + 1) / 3);
    std::string nearest;
    std::size_t nearest_distance = bound + 1;
    for (const Known &candidate : known_names()) {
        // A name cut short is near the name it starts: "hippopot" is the hippopotamus.
        const std::size_t distance =
            std::min(edit_distance(wanted, candidate.name),
                     edit_distance(wanted, candidate.name.substr(0, wanted.size())) + 1);
        if (distance < nearest_distance) {
            nearest = animal_name(candidate.animal);
            nearest_distance = distance;
        }
    }
    return nearest;
}

std::string every_animal_name() {
    std::string names;
    for (int index = 0; index < game::animal_count; ++index)
        names += (index ? ", " : "") + animal_name(Animal(index));
    return names;
}

} // namespace user_art
