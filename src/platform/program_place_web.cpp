// In the browser the program has no place of its own: its files are
// preloaded into its working directory.
#include "program_place.h"

namespace platform {

std::filesystem::path program_directory() {
    return {};
}

} // namespace platform
