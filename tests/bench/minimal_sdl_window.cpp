// The least an SDL2 program does to show a picture the way the game does:
// the same software path (window surface, no accelerated renderer), a window
// of the game's default size, one frame filled with the title's colour, and
// then a wait for events until it is closed. The benchmarks time its start
// and read its memory beside the game's.
#include "backends/present/window_scale.h"
#include "platform/ega_colour.h"

#include <SDL.h>

#include <algorithm>

int main(int, char **) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 2;
    // As large as fits, as the game picks it.
    SDL_Rect usable{0, 0, platform::screen_width, platform::screen_height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const platform::WindowSize size = platform::default_window_size(usable.w, usable.h);
    SDL_Window *window =
        SDL_CreateWindow("minimal SDL2 window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         size.width, size.height, SDL_WINDOW_RESIZABLE);
    SDL_Surface *surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface)
        return 2;
    // The game's title colour, which the benchmark watches for.
    const platform::Rgb title = platform::ega_to_rgb(platform::ega_default_palette[12]);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, title.r, title.g, title.b));
    SDL_UpdateWindowSurface(window);
    for (SDL_Event event; SDL_WaitEvent(&event);) {
        if (event.type == SDL_QUIT || event.type == SDL_KEYDOWN)
            break;
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            SDL_UpdateWindowSurface(window);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
