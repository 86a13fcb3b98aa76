// What the child process that reads one picture hands back to the command:
// the picture and silhouette made from it, or the reason it was refused, as
// bytes through a pipe. What arrives is checked before it is used: a reader
// that went wrong may have written anything.
#pragma once

#include "picture_artwork.h"

#include <string>

namespace user_art {

std::string answer_of(const MadePicture &made);
std::string refusal_answer(const std::string &message);

// Throws std::runtime_error with the refusal's message, or saying that the
// answer is broken when it is not what was asked for: a picture of exactly
// width x height and a silhouette of silhouette_size on a side, in 16 colours.
MadePicture read_answer(const std::string &answer, int width, int height, int silhouette_size);

} // namespace user_art
