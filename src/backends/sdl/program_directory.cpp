// SDL knows where the program was started from on every desktop system.
#include "backends/start_services.h"

#include <SDL.h>

namespace platform::backend {

std::filesystem::path program_directory() {
    std::filesystem::path directory;
    if (char *base = SDL_GetBasePath()) {
        directory = std::filesystem::path(base).parent_path();
        SDL_free(base);
    }
    return directory;
}

} // namespace platform::backend
