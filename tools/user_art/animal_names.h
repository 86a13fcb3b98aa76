// The names by which a user's picture file says which animal it shows: the
// game's own labels in lower case ("caribou", "polarbear"), the everyday
// words people use for them ("hippo", "bunny", "reindeer"), and the game's
// own file names ("polarb", "kangru", "squrl"). Case, hyphens, spaces and
// underscores do not count, so "Polar-Bear" names the polar bear.
#pragma once

#include "game/animal_spaces.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace user_art {

std::string animal_name(game::Animal animal);

// The name may carry the mark of a copy, as a file manager or a camera
// leaves it: "rabbit (1)", "rabbit-2", "rabbit copy".
std::optional<game::Animal> animal_named(std::string_view name);

// The name a picture file gives: its name without its extensions, however
// many ("camel.png.png").
std::string name_in_file_name(const std::filesystem::path &file);

// The animal whose name, or other name, differs least from the given one;
// empty when none is near enough to be what was meant.
std::string nearest_animal_name(std::string_view name);

// Every animal's name, in the game's order, separated by ", ".
std::string every_animal_name();

} // namespace user_art
