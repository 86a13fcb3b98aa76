// The preview sheet (contact_sheet.h) written as a PNG file, for
// korvalembitrus-art's --preview.
#pragma once

#include "contact_sheet.h"

#include <filesystem>

namespace user_art {

// Throws std::runtime_error when a file cannot be read or the sheet not written.
void write_contact_sheet(const std::filesystem::path &artwork_directory, const UserArtwork &made,
                         const std::filesystem::path &sheet);

} // namespace user_art
