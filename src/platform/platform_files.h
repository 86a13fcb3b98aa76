// The files graphics start and the small font read, by name: the two of the
// game's run-time files that are the platform's.
#pragma once

namespace platform {

inline constexpr const char *driver_file_name = "EGAVGA.BGI";
inline constexpr const char *small_font_file_name = "LITT.CHR";

} // namespace platform
