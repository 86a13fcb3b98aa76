// The preview: every animal's full picture and silhouette from a finished
// artwork directory, on the play field's black as the game shows them, one
// labelled cell per animal in the game's order. korvalembitrus-art writes it
// as a PNG (contact_sheet_png.h); the browser's panel shows it.
#pragma once

#include "made_artwork.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace user_art {

struct SheetImage {
    int width;
    int height;
    std::vector<std::uint8_t> rgb; // row-major, top row first, three bytes a pixel
};

// made: what the directory holds of the user's, for the labels, and the
// short forms of each animal's warnings, written beside its silhouette.
// Throws std::runtime_error when a file cannot be read.
SheetImage contact_sheet(const std::filesystem::path &artwork_directory, const UserArtwork &made);

} // namespace user_art
