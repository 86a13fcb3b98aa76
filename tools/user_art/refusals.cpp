#include "refusals.h"

#include "animal_names.h"

#include <cmath>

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
    const std::string nearest = nearest_animal_name(name);
    return file + ": no animal is called \"" + name + "\"; " +
           (nearest.empty() ? "the names are "
                            : "did you mean \"" + nearest + "\"? The names are ") +
           every_animal_name();
}

std::string second_picture_problem(const std::string &file, game::Animal animal,
                                   const std::string &earlier_file_name) {
    return file + ": a second picture of the " + animal_name(animal) + ", beside " +
           earlier_file_name;
}

std::string heic_problem() {
    return "cannot read HEIC photos: give it as a JPEG or a PNG (on an iPad, Settings > Camera > "
           "Formats > Most Compatible takes photos as JPEG, and a screenshot of the photo is a "
           "PNG; on a Chromebook, a screenshot of the opened photo, Ctrl + Show windows, is a PNG)";
}

std::string too_large_problem(double width, double height) {
    const std::string size = std::to_string(std::lround(width)) + " x " +
                             std::to_string(std::lround(height)) + " pixels";
    if (width > largest_picture_side || height > largest_picture_side)
        return "too large (" + size + "; at most " + std::to_string(largest_picture_side) +
               " on a side)";
    if (width * height > double(largest_picture_pixels))
        return "too large (" + size + "; at most " +
               std::to_string(largest_picture_pixels / 1'000'000) + " megapixels)";
    return "";
}

std::string smaller_picture_advice() {
    return "give a smaller or simpler picture (at most " +
           std::to_string(largest_picture_pixels / 1'000'000) + " megapixels and " +
           std::to_string(largest_picture_side) + " pixels on a side)";
}

std::string size_problem(int width, int height) {
    if (const std::string problem = too_large_problem(width, height); !problem.empty())
        return problem;
    if (width < smallest_picture_side || height < smallest_picture_side)
        return "too small (" + std::to_string(width) + " x " + std::to_string(height) +
               " pixels; at least " + std::to_string(smallest_picture_side) + " on each side)";
    return "";
}

} // namespace user_art
