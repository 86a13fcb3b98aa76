// Where the running program itself is, for finding its installed data files.
#pragma once

#include <filesystem>

namespace platform {

// The directory that holds the program; empty where the backend cannot tell.
std::filesystem::path program_directory();

} // namespace platform
