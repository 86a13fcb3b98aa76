// The references for the present benchmark, in a window of the size the game
// picks on the same display: SDL's own 8-bit blit of a whole new frame (an
// 8-bit surface with the frame's sixteen colours as its palette, blitted onto
// the window surface, which is then shown), and the display server's copy of
// the whole window alone, the floor under any present. SDL blits 8 bits to 32
// only at the same size; a larger window takes SDL's way of doing it, a blit
// to a 32-bit surface of the frame's size and SDL's scaled blit from there.
#include "backends/present/window_scale.h"
#include "platform/ega_colour.h"
#include "test_frame.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

SDL_Window *window = nullptr;
SDL_Surface *frame = nullptr;    // the screen, 8 bits a pixel
SDL_Surface *unscaled = nullptr; // the screen in the window's format

bool open_window() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return false;
    SDL_Rect usable{0, 0, platform::screen_width, platform::screen_height};
    SDL_GetDisplayUsableBounds(0, &usable);
    const platform::WindowSize size = platform::default_window_size(usable.w, usable.h);
    window = SDL_CreateWindow("SDL blit reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              size.width, size.height, 0);
    frame = SDL_CreateRGBSurfaceWithFormat(0, platform::screen_width, platform::screen_height, 8,
                                           SDL_PIXELFORMAT_INDEX8);
    SDL_Surface *surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!frame || !surface)
        return false;
    unscaled = SDL_CreateRGBSurfaceWithFormat(0, platform::screen_width, platform::screen_height,
                                              32, surface->format->format);
    if (!unscaled)
        return false;
    SDL_Color colours[16];
    for (int i = 0; i < 16; ++i) {
        const platform::Rgb c = platform::ega_to_rgb(platform::ega_default_palette[i]);
        colours[i] = {c.r, c.g, c.b, 0xFF};
    }
    SDL_SetPaletteColors(frame->format->palette, colours, 0, 16);
    auto *pixels = static_cast<std::uint8_t *>(frame->pixels);
    for (int y = 0; y < platform::screen_height; ++y)
        for (int x = 0; x < platform::screen_width; ++x)
            pixels[y * frame->pitch + x] = bench::test_frame_index(x, y);
    return true;
}

// A new page: every index changes, the whole frame is blitted and shown.
void sdl_blit_whole_screen(benchmark::State &state) {
    SDL_Surface *surface = SDL_GetWindowSurface(window);
    SDL_Rect whole{0, 0, surface->w, surface->h};
    auto *pixels = static_cast<std::uint8_t *>(frame->pixels);
    for (auto _ : state) {
        for (int i = 0; i < frame->pitch * frame->h; ++i)
            pixels[i] ^= 1;
        const bool blitted = surface->w == platform::screen_width
                                 ? SDL_BlitSurface(frame, nullptr, surface, nullptr) == 0
                                 : SDL_BlitSurface(frame, nullptr, unscaled, nullptr) == 0 &&
                                       SDL_BlitScaled(unscaled, nullptr, surface, &whole) == 0;
        if (!blitted) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        SDL_UpdateWindowSurface(window);
    }
}

// Only the display server's copy of the whole window.
void server_copy_whole_window(benchmark::State &state) {
    for (auto _ : state)
        SDL_UpdateWindowSurface(window);
}

} // namespace

int main(int argc, char **argv) {
    if (!open_window()) {
        std::fprintf(stderr, "sdl_blit_bench: %s\n", SDL_GetError());
        return 2;
    }
    benchmark::RegisterBenchmark("reference/sdl_8bit_blit_whole_screen", sdl_blit_whole_screen)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("reference/server_copy_whole_window", server_copy_whole_window)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_FreeSurface(unscaled);
    SDL_FreeSurface(frame);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
