// The names by which a user's picture file says which animal it shows: the
// game's own labels in lower case ("caribou", "polarbear"). Case, hyphens,
// spaces and underscores do not count, so "Polar-Bear" names the polar bear.
#pragma once

#include "game/animal_spaces.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace user_art {

std::string animal_name(game::Animal animal);

std::optional<game::Animal> animal_named(std::string_view name);

// The name a picture file gives: its name without its extension.
std::string name_in_file_name(const std::filesystem::path &file);

// The animal name that differs least from the given one.
std::string nearest_animal_name(std::string_view name);

} // namespace user_art
