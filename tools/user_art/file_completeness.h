// Whether a picture file holds all of its picture. Decoders take a file cut
// short for whole and fill the rest with grey, or with the last row over and
// over; the structure of the file tells: a PNG ends with its IEND chunk, a
// JPEG's last scan with its end-of-image marker, a WebP file is as long as its
// RIFF header says. Plain bytes in, so that any decoder's input can be checked.
#pragma once

#include <string>
#include <string_view>

namespace user_art {

// What a phone gives and not every reader takes, from the file's first
// bytes or its extension (lower case, with its dot): "HEIC", "WebP" or "".
std::string phone_format(std::string_view bytes, const std::string &extension);

// Why the file is cut short or broken in its structure; empty when it is
// whole, or of a kind not checked here.
std::string why_incomplete(std::string_view bytes);

} // namespace user_art
