#include "animal_names.h"

#include "game/animal_spaces.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <vector>

namespace user_art {
namespace {

std::string normalised(std::string_view name) {
    std::string result;
    for (const char c : name)
        if (c != '-' && c != ' ' && c != '_')
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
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

} // namespace

std::string animal_name(game::Animal animal) {
    return normalised(game::space_of(animal).label);
}

std::optional<game::Animal> animal_named(std::string_view name) {
    const std::string wanted = normalised(name);
    for (int index = 0; index < game::animal_count; ++index) {
        const auto animal = static_cast<game::Animal>(index);
        if (animal_name(animal) == wanted)
            return animal;
    }
    return std::nullopt;
}

std::string name_in_file_name(const std::filesystem::path &file) {
    return file.stem().string();
}

std::string nearest_animal_name(std::string_view name) {
    const std::string wanted = normalised(name);
    std::string nearest;
    std::size_t nearest_distance = SIZE_MAX;
    for (int index = 0; index < game::animal_count; ++index) {
        const std::string candidate = animal_name(static_cast<game::Animal>(index));
        // A name cut short is near the name it starts: "hippo" is the hippopotamus.
        const std::size_t distance =
            std::min(edit_distance(wanted, candidate),
                     edit_distance(wanted, candidate.substr(0, wanted.size())) + 1);
        if (distance < nearest_distance) {
            nearest = candidate;
            nearest_distance = distance;
        }
    }
    return nearest;
}

} // namespace user_art
