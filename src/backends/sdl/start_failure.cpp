// A failed start in a message box: from a desktop's menu the line on standard
// error goes nowhere, and the game would just not open.
#include "backends/backend.h"
#include "video_start.h"

#include <SDL.h>

namespace platform::backend {

void show_start_failure(const std::string &why) {
    // Nowhere to show it without a display: the line on standard error is all.
    std::string unreachable;
    if (sdl_video::display_unreachable() || !sdl_video::start(unreachable))
        return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Animal Korvalembitrus", why.c_str(), nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace platform::backend
