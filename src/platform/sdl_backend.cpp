// The real window: the screen shown through SDL's software renderer, scaled
// by whole multiples, with keys and time from SDL's event queue.
#include "backend.h"
#include "sdl_keys.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace platform::backend {
namespace {

constexpr const char *window_title = "Animal Korvalembitrus";
// Room kept free for a title bar and frame when choosing the default size.
constexpr int decoration_width = 16;
constexpr int decoration_height = 64;

SDL_Window *window = nullptr;
SDL_Renderer *renderer = nullptr;
SDL_Texture *texture = nullptr; // holds the last presented frame
bool has_frame = false;
std::uint32_t frame_generation = 0;

// Drivers that open no window anybody can see; the game must not run blind.
bool invisible_driver(const char *name) {
    return std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0;
}

std::string cannot_open(const std::string &reason) {
    return "no display could be opened (SDL: " + reason + ")";
}

// The largest whole multiple of the screen that fits the desktop.
int default_scale() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return 1;
    const int scale = std::min((usable.w - decoration_width) / screen_width,
                               (usable.h - decoration_height) / screen_height);
    return std::max(scale, 1);
}

// Whole multiples keep every screen pixel the same square size; a window
// smaller than the screen shows it shrunk to fit rather than cut off.
void fit_to_window() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const bool fits = w >= screen_width && h >= screen_height;
    SDL_RenderSetIntegerScale(renderer, fits ? SDL_TRUE : SDL_FALSE);
}

void show_frame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer); // also blacks the letterbox bars
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

void toggle_fullscreen() {
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool is_alt_enter(const SDL_Keysym &key) {
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (key.mod & KMOD_ALT);
}

enum class Outcome { nothing, keys_queued, close };

Outcome handle(const SDL_Event &event) {
    switch (event.type) {
    case SDL_QUIT:
        return Outcome::close;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return Outcome::close;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            fit_to_window();
            [[fallthrough]];
        case SDL_WINDOWEVENT_EXPOSED:
            if (has_frame)
                show_frame();
            break;
        }
        return Outcome::nothing;
    case SDL_KEYDOWN:
        if (is_alt_enter(event.key.keysym)) {
            if (!event.key.repeat)
                toggle_fullscreen();
            return Outcome::nothing;
        }
        return sdl_keys::queue_key_down(event.key.keysym) ? Outcome::keys_queued : Outcome::nothing;
    case SDL_TEXTINPUT:
        return sdl_keys::queue_text(event.text.text) ? Outcome::keys_queued : Outcome::nothing;
    }
    return Outcome::nothing;
}

} // namespace

bool open(std::string &why) {
    // The software renderer with a plain window surface starts faster and
    // needs a fraction of the memory of an accelerated one; the game shows a
    // 640 x 480 picture that changes a few times a second.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = cannot_open(SDL_GetError());
        return false;
    }
    const char *driver = SDL_GetCurrentVideoDriver();
    if (invisible_driver(driver)) {
        why = cannot_open(std::string("only the invisible video driver \"") + driver + "\"");
        SDL_Quit();
        return false;
    }
    const int scale = default_scale();
    window = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              screen_width * scale, screen_height * scale, SDL_WINDOW_RESIZABLE);
    if (window)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer)
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    screen_width, screen_height);
    if (!texture) {
        why = cannot_open(SDL_GetError());
        close();
        return false;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_RenderSetLogicalSize(renderer, screen_width, screen_height);
    fit_to_window();
    SDL_StartTextInput();
    return true;
}

void close() {
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (window)
        SDL_DestroyWindow(window);
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    has_frame = false;
    SDL_Quit();
}

void present(const Screen &s) {
    if (!texture || (has_frame && s.generation == frame_generation))
        return;
    std::array<std::uint32_t, 16> rgb_of_index;
    for (int i = 0; i < 16; ++i) {
        const Rgb c = s.ega_colours[s.palette[i] & 63];
        rgb_of_index[i] = std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
    }
    void *pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return;
    for (int y = 0; y < screen_height; ++y) {
        auto *row =
            reinterpret_cast<std::uint32_t *>(static_cast<std::uint8_t *>(pixels) + y * pitch);
        const std::uint8_t *indices = &s.pixels[y * screen_width];
        for (int x = 0; x < screen_width; ++x)
            row[x] = rgb_of_index[indices[x] & 15];
    }
    SDL_UnlockTexture(texture);
    has_frame = true;
    frame_generation = s.generation;
    show_frame();
}

Wake wait(int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    for (;;) {
        SDL_Event event;
        int got = 0;
        if (timeout_ms < 0) {
            got = SDL_WaitEvent(&event);
            if (!got) // the event queue itself failed: nothing more will come
                return Wake::close_request;
        } else {
            const long long left = deadline - now_ms();
            if (left <= 0)
                return Wake::timeout;
            got = SDL_WaitEventTimeout(&event, static_cast<int>(left));
        }
        if (!got)
            continue;
        switch (handle(event)) {
        case Outcome::keys_queued:
            return Wake::input;
        case Outcome::close:
            return Wake::close_request;
        case Outcome::nothing:
            break;
        }
    }
}

long long now_ms() {
    return static_cast<long long>(SDL_GetTicks64());
}

} // namespace platform::backend
