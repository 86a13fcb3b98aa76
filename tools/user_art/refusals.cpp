#include "refusals.h"

#include "animal_names.h"
#include "picture_file.h"

namespace user_art {

std::string naming_the_file(const std::string &file, const std::string &message) {
    return message.starts_with(file) ? message : file + ": " + message;
}

std::string unreadable_problem(const std::string &file, const std::string &why) {
    return file + ": not a readable picture (" + why + ")";
}

std::string silhouette_note(const std::string &file, const std::string &why) {
    return file + ": " + why + "; the built-in silhouette is kept";
}

std::string unknown_name_problem(const std::string &file, const std::string &name) {
    return file + ": no animal is called \"" + name + "\"; did you mean \"" +
           nearest_animal_name(name) + "\"?";
}

std::string second_picture_problem(const std::string &file, game::Animal animal,
                                   const std::string &earlier_file_name) {
    return file + ": a second picture of the " + animal_name(animal) + ", beside " +
           earlier_file_name;
}

std::string size_problem(int width, int height) {
    if (width < smallest_picture_side || height < smallest_picture_side)
        return "too small (" + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; at least " + std::to_string(smallest_picture_side) + " on each side)";
    return "";
}

} // namespace user_art
