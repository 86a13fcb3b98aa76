// The words in which a user's picture is refused, one line each, naming the
// file: korvalembitrus-art and the web page's panel say the same.
#pragma once

#include "game/animal_spaces.h"

#include <string>

namespace user_art {

// Pixels smaller than this on either side are too few to make a picture from.
inline constexpr int smallest_picture_side = 16;
// Larger than this a picture is not decoded: a camera's gives 12 to 48
// megapixels, and the drawing surfaces end at 32767 pixels on a side.
inline constexpr long largest_picture_pixels = 50'000'000;
inline constexpr int largest_picture_side = 32767;

// The message as one line that names the file, once.
std::string naming_the_file(const std::string &file, const std::string &message);

// For a file that its decoder cannot read, with the decoder's reason.
std::string unreadable_problem(const std::string &file, const std::string &why);

// The note for a picture whose subject cannot be told apart: why not.
std::string silhouette_note(const std::string &file, const std::string &why);

// For a file whose name is no animal's.
std::string unknown_name_problem(const std::string &file, const std::string &name);

// For a file of an animal that an earlier file already shows.
std::string second_picture_problem(const std::string &file, game::Animal animal,
                                   const std::string &earlier_file_name);

// For a HEIC photo, which is not read: how to give it as a JPEG or a PNG.
std::string heic_problem();

// Empty when a picture declaring this size may be decoded.
std::string too_large_problem(double width, double height);

// What to give instead of a picture that took more memory than it may: how
// large a picture may be.
std::string smaller_picture_advice();

// Empty when a picture of this many pixels can be made into artwork.
std::string size_problem(int width, int height);

} // namespace user_art
