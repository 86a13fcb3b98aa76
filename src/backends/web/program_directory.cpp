// In the browser the program has no place of its own: its files are
// preloaded into its working directory.
#include "backends/start_services.h"

namespace platform::backend {

std::filesystem::path program_directory() {
    return {};
}

} // namespace platform::backend
