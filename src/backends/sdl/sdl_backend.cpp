// The real window: the screen drawn into SDL's window surface by our own
// nearest-neighbour scaling, letterboxed, with keys and time from SDL's event
// queue. The screen fills the window's height (or the display's, in
// fullscreen): as if scaled up by a whole multiple and then smoothly to the
// final size, so the pixels stay sharp; --scale keeps whole multiples. A
// present converts and hands to the display server only the part of the
// screen that changed since the last one (the screen's own changed
// rectangle); at a whole multiple of 3 or more the X server scales that part
// itself where it can (x11_scaled_present.h).
#include "backends/present/scaled_rows.h"
#include "backends/present/smooth_rows.h"
#include "backends/present/window_scale.h"
#include "backends/start_services.h"
#include "platform/backend.h"
#include "platform/diagnostics.h"
#include "platform/ega_colour.h"
#include "platform/pointer_keys.h"
#include "platform/screen.h"
#include "sdl_controller.h"
#include "sdl_keys.h"
#include "speech_dispatcher.h"
#include "video_start.h"
#include "window_icon.h"
#include "x11_scaled_present.h"
#include "x11_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

namespace platform::backend {
namespace {

constexpr const char *window_title = "Animal Korvalembitrus";

SDL_Window *window = nullptr;
WindowOptions requested;

// The screen the window shows, so that a resize or expose can redraw without
// the game: events come only while the program waits, after a present, when
// the screen holds what was presented. And the colours it was shown in.
const Screen *shown = nullptr;
std::array<std::uint32_t, 16> shown_rgb; // 0xRRGGBB of each palette index
bool has_frame = false;

// Where the window shows the screen: the surface SDL gave us, the screen's
// rectangle in it, and for each window column of that rectangle the screen
// column it shows.
SDL_Surface *surface = nullptr;
SDL_Rect screen_area;
std::vector<int> source_column;

// The window's size: as large as the desktop holds with room for a frame,
// or the whole multiple asked for as far as the desktop holds it, with a line
// saying so when it does not.
WindowSize window_size() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        const int scale = requested.scale ? requested.scale : 1;
        return {screen_width * scale, screen_height * scale};
    }
    if (!requested.scale)
        return default_window_size(usable.w, usable.h);
    int scale = requested.scale;
    const int fits = largest_whole_scale(usable.w, usable.h);
    if (scale > fits) {
        platform::warn("--scale %d makes a window larger than the desktop (%d x %d); the window "
                       "is %d times the screen",
                       scale, usable.w, usable.h, fits);
        scale = fits;
    }
    return {screen_width * scale, screen_height * scale};
}

bool is_fullscreen() {
    return SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// The screen fills the window's (or the display's) height or width, as if
// scaled up by a whole multiple and then smoothly, unless the command line
// asked for whole multiples: those keep every screen pixel the same square
// size. A window smaller than the screen shows it shrunk to fit rather than
// cut off. Either way it is centred, with black bars around it.
SDL_Rect screen_area_in(int width, int height, bool fill) {
    int w = 0, h = 0;
    if (width >= screen_width && height >= screen_height && !fill) {
        int scale = std::min(width / screen_width, height / screen_height);
        if (requested.scale && is_fullscreen())
            scale = std::min(scale, requested.scale);
        w = screen_width * scale;
        h = screen_height * scale;
    } else if (width * screen_height <= height * screen_width) {
        w = width;
        h = width * screen_height / screen_width;
    } else {
        w = height * screen_width / screen_height;
        h = height;
    }
    return {(width - w) / 2, (height - h) / 2, w, h};
}

// Window position p shows screen position p * screen_size / shown_size,
// rounded down (nearest neighbour). This is the first window position that
// shows `position` or a later one.
int to_window(int position, int screen_size, int shown_size) {
    return (position * shown_size + screen_size - 1) / screen_size;
}

// The smooth fullscreen scale, when the window shows no whole multiple.
SmoothScale smooth_scale;
bool smooth = false;

// The window pixels of index pairs at the current scale and palette.
PairTable pair_table;

// Where the X server scales: the screen's pixels at 1x for it, and the table
// that converts them; null when the window is drawn here. A present through
// the server leaves the window surface behind the window, so the next
// expose draws the surface afresh.
std::uint32_t *server_pixels = nullptr;
// Measured against our own scaling, taking turns on Xvfb: the server's
// scale gathers pixel by pixel, which at 2x costs more than our rows and the
// server's plain copy of them, and from 3x up less (whole new screen 0.91
// of ours at 3x, 1.03 at 2x).
constexpr int server_scale_from = 3;
PairTable server_table;
bool surface_behind = false;

// Converts the screen rectangle `part` of what is shown into the surface;
// returns the window rectangle it covers. At a whole multiple each screen row
// is written into all its window rows at once; otherwise a window row that
// shows the same screen row as the one above is a copy of it.
SDL_Rect draw(const SDL_Rect &part) {
    std::array<std::uint32_t, 16> colour;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t rgb = shown_rgb[i];
        colour[i] = SDL_MapRGB(surface->format, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF);
    }
    auto *origin = reinterpret_cast<std::uint32_t *>(static_cast<std::uint8_t *>(surface->pixels) +
                                                     screen_area.y * surface->pitch) +
                   screen_area.x;
    const std::ptrdiff_t pitch = surface->pitch / std::ptrdiff_t{sizeof *origin};
    if (server_pixels) {
        prepare_pair_table(server_table, colour, 1);
        for (int row = part.y; row < part.y + part.h; ++row)
            widen_rows(server_table, &shown->pixels[row * screen_width + part.x], part.w,
                       server_pixels + row * screen_width + part.x, screen_width);
        x11::server_scaled_present(part.x, part.y, part.x + part.w, part.y + part.h);
        surface_behind = true;
        return {};
    }
    if (smooth) {
        const ScreenArea drawn =
            draw_smooth(smooth_scale, shown->pixels, colour,
                        {part.x, part.y, part.x + part.w, part.y + part.h}, origin, pitch);
        return {screen_area.x + drawn.left, screen_area.y + drawn.top, drawn.right - drawn.left,
                drawn.bottom - drawn.top};
    }
    // 0 when the screen is shrunk to fit, or too large a multiple for the table.
    const int scale =
        screen_area.w % screen_width == 0 && screen_area.w / screen_width <= largest_table_scale
            ? screen_area.w / screen_width
            : 0;
    const int left = to_window(part.x, screen_width, screen_area.w);
    const int right = to_window(part.x + part.w, screen_width, screen_area.w);
    const int top = to_window(part.y, screen_height, screen_area.h);
    const int bottom = to_window(part.y + part.h, screen_height, screen_area.h);
    const SDL_Rect in_window{screen_area.x + left, screen_area.y + top, right - left, bottom - top};
    if (scale) {
        prepare_pair_table(pair_table, colour, scale);
        for (int row = part.y; row < part.y + part.h; ++row)
            widen_rows(pair_table, &shown->pixels[row * screen_width + part.x], part.w,
                       origin + row * scale * pitch + left, pitch);
        return in_window;
    }
    const std::uint32_t *above = nullptr;
    int above_row = -1;
    for (int y = top; y < bottom; ++y) {
        std::uint32_t *out = origin + y * pitch;
        const int row = y * screen_height / screen_area.h;
        const std::uint8_t *indices = &shown->pixels[row * screen_width];
        if (row == above_row) {
            std::memcpy(out + left, above + left, (right - left) * sizeof *out);
        } else {
            for (int x = left; x < right; ++x)
                out[x] = colour[indices[source_column[x]] & 15];
        }
        above = out;
        above_row = row;
    }
    return in_window;
}

// Draws the whole window: bars and screen. SDL makes a new surface after every
// resize, so the placement is worked out afresh.
void redraw_window() {
    surface = SDL_GetWindowSurface(window);
    if (!surface)
        return;
    const bool full = is_fullscreen();
    // Hidden over the game in fullscreen; a window keeps the desktop's pointer.
    SDL_ShowCursor(full ? SDL_DISABLE : SDL_ENABLE);
    screen_area = screen_area_in(surface->w, surface->h, !requested.scale);
    // A whole multiple is drawn sharp as it is.
    smooth = screen_area.w % screen_width != 0 && screen_area.w > screen_width;
    if (smooth)
        prepare_smooth_scale(smooth_scale, screen_area.w, screen_area.h);
    source_column.resize(screen_area.w);
    for (int x = 0; x < screen_area.w; ++x)
        source_column[x] = x * screen_width / screen_area.w;
    const int right = screen_area.x + screen_area.w, bottom = screen_area.y + screen_area.h;
    const SDL_Rect bars[] = {
        {0,     0,             surface->w,         screen_area.y      },
        {0,     bottom,        surface->w,         surface->h - bottom},
        {0,     screen_area.y, screen_area.x,      screen_area.h      },
        {right, screen_area.y, surface->w - right, screen_area.h      },
    };
    SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
    // Drawn here whole, so that the surface holds the window; later presents
    // of a whole multiple go through the server where it scales.
    server_pixels = nullptr;
    draw({0, 0, screen_width, screen_height});
    SDL_UpdateWindowSurface(window);
    surface_behind = false;
    const int scale = screen_area.w / screen_width;
    if (!smooth && scale >= server_scale_from && screen_area.w == scale * screen_width)
        server_pixels = x11::start_server_scale(window, scale, screen_area.x, screen_area.y);
    else
        x11::stop_server_scale();
}

std::array<std::uint32_t, 16> rgb_of_indices(const Screen &s) {
    std::array<std::uint32_t, 16> rgb;
    for (int i = 0; i < 16; ++i)
        rgb[i] = xrgb_word(s.colour_of(i));
    return rgb;
}

void toggle_fullscreen() {
    SDL_SetWindowFullscreen(window, is_fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    x11::follow_fullscreen(window);
}

void set_icon() {
    SDL_Surface *icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t *>(window_icon_argb), window_icon_size, window_icon_size, 32,
        window_icon_size * 4, SDL_PIXELFORMAT_ARGB8888);
    if (icon) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
}

// No smaller than the screen where the desktop has room for it.
void set_minimum_size() {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= screen_width &&
        usable.h >= screen_height)
        SDL_SetWindowMinimumSize(window, screen_width, screen_height);
}

bool is_alt_enter(const SDL_Keysym &key) {
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    return enter && (key.mod & KMOD_ALT);
}

// Under the lock the keyboard's ESC waits out the hold; the game gets its
// code once, when the hold completes (from wait's due time).
bool held_to_quit(const SDL_Keysym &key) {
    return requested.hold_to_quit && key.scancode == SDL_SCANCODE_ESCAPE;
}

long long now_ms();

enum class Outcome { nothing, keys_queued, close };

Outcome queued_if(bool queued) {
    return queued ? Outcome::keys_queued : Outcome::nothing;
}

// A place in the window, in its pixels, as a place on the game's screen.
struct ScreenPoint {
    int x, y;
};
ScreenPoint on_screen_at(double window_x, double window_y) {
    if (screen_area.w <= 0 || screen_area.h <= 0)
        return {-1, -1};
    return {static_cast<int>((window_x - screen_area.x) * screen_width / screen_area.w),
            static_cast<int>((window_y - screen_area.y) * screen_height / screen_area.h)};
}

// The mouse and one finger on the window are delivered to the platform's
// pointer keys as places on the screen. The mouse events SDL makes up from
// touches are left out: the finger's own events come as well. Only the first
// finger down counts until it lifts.
SDL_FingerID finger = 0;
bool finger_down = false;
bool mouse_down = false;

Outcome handle_pointer(const SDL_Event &event) {
    const long long now = static_cast<long long>(SDL_GetTicks64());
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return Outcome::nothing;
        mouse_down = true;
        {
            const ScreenPoint at = on_screen_at(event.button.x, event.button.y);
            return queued_if(pointer::pressed(at.x, at.y, now));
        }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouse_down)
            return Outcome::nothing;
        {
            const ScreenPoint at = on_screen_at(event.motion.x, event.motion.y);
            return queued_if(pointer::moved(at.x, at.y, now));
        }
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return Outcome::nothing;
        mouse_down = false;
        pointer::released();
        return Outcome::nothing;
    }
    const SDL_TouchFingerEvent &touch = event.tfinger;
    int window_w = 0, window_h = 0;
    SDL_GetWindowSize(window, &window_w, &window_h);
    const ScreenPoint at = on_screen_at(touch.x * window_w, touch.y * window_h);
    switch (event.type) {
    case SDL_FINGERDOWN:
        if (finger_down)
            return Outcome::nothing;
        finger_down = true;
        finger = touch.fingerId;
        return queued_if(pointer::pressed(at.x, at.y, now));
    case SDL_FINGERMOTION:
        if (!finger_down || touch.fingerId != finger)
            return Outcome::nothing;
        return queued_if(pointer::moved(at.x, at.y, now));
    case SDL_FINGERUP:
        if (!finger_down || touch.fingerId != finger)
            return Outcome::nothing;
        finger_down = false;
        pointer::released();
        return Outcome::nothing;
    }
    return Outcome::nothing;
}

Outcome handle(const SDL_Event &event) {
    switch (event.type) {
    case SDL_QUIT:
        return Outcome::close;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            return Outcome::close;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (has_frame)
                redraw_window();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // The server lost what the window showed; the surface still holds
            // it, unless a resize is on its way.
            if (has_frame && (surface_behind || SDL_UpdateWindowSurface(window) != 0))
                redraw_window();
            break;
        }
        return Outcome::nothing;
    case SDL_KEYDOWN:
        if (is_alt_enter(event.key.keysym)) {
            if (!event.key.repeat)
                toggle_fullscreen();
            return Outcome::nothing;
        }
        if (held_to_quit(event.key.keysym)) {
            sdl_controller::hold_escape_key(true, now_ms());
            return Outcome::nothing;
        }
        return sdl_keys::queue_key_down(event.key.keysym) ? Outcome::keys_queued : Outcome::nothing;
    case SDL_KEYUP:
        if (held_to_quit(event.key.keysym))
            sdl_controller::hold_escape_key(false, now_ms());
        return Outcome::nothing;
    case SDL_TEXTINPUT:
        return sdl_keys::queue_text(event.text.text) ? Outcome::keys_queued : Outcome::nothing;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        return handle_pointer(event);
    }
    return sdl_controller::handle(event, static_cast<long long>(SDL_GetTicks64()))
               ? Outcome::keys_queued
               : Outcome::nothing;
}

void close();

bool open(std::string &why) {
    if (!sdl_video::start(why))
        return false;
    // Made as a window, centred, and only then taken to fullscreen as
    // Alt+Enter takes it: so a start in fullscreen has a window to come back
    // to, and without a window manager the window is made to cover the screen.
    const WindowSize size = window_size();
    window = SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              size.width, size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
    surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || surface->format->BytesPerPixel != 4) {
        why = std::string("the game's window could not be made: ") +
              (surface ? "its pixels are not 32-bit" : SDL_GetError());
        close();
        return false;
    }
    x11::watch_display(window);
    set_icon();
    set_minimum_size();
    SDL_ShowWindow(window);
    if (requested.fullscreen)
        toggle_fullscreen();
    SDL_StartTextInput();
    sdl_controller::start();
    if (requested.read_aloud)
        speech_dispatcher::start();
    return true;
}

void close() {
    const bool lost = x11::window_lost();
    if (window) {
        requested.fullscreen = is_fullscreen(); // as the player left it, to be remembered
        x11::window_closing(window);
        if (!lost) {
            x11::stop_server_scale();
            SDL_DestroyWindow(window);
        }
    }
    window = nullptr;
    server_pixels = nullptr;
    surface = nullptr;
    has_frame = false;
    sdl_controller::stop();
    speech_dispatcher::stop();
    if (!lost)
        SDL_Quit();
}

void present(const Screen &s) {
    if (!window)
        return;
    shown = &s;
    const std::array<std::uint32_t, 16> rgb = rgb_of_indices(s);
    if (!has_frame || !surface || rgb != shown_rgb) { // a new palette changes every pixel
        shown_rgb = rgb;
        has_frame = true;
        redraw_window();
        return;
    }
    if (s.changed.empty())
        return;
    const SDL_Rect in_window =
        draw({s.changed.left, s.changed.top, s.changed.right - s.changed.left,
              s.changed.bottom - s.changed.top});
    if (server_pixels)
        return;
    // Fails when the window was resized since the last present and SDL
    // dropped that surface; the new one has to be drawn whole.
    if (SDL_UpdateWindowSurfaceRects(window, &in_window, 1) != 0)
        redraw_window();
}

// Sleeps in SDL's event wait until an event, the end of `timeout_ms`, or
// the moment a held controller button is due to repeat or a drag's next
// step is due.
bool wait(int timeout_ms) {
    const long long deadline = now_ms() + timeout_ms;
    for (;;) {
        const long long left = deadline - now_ms();
        if (timeout_ms >= 0 && left <= 0)
            return false;
        int sleep = timeout_ms < 0 ? -1 : static_cast<int>(left);
        for (const int due : {sdl_controller::due_in(now_ms()), pointer::due_in(now_ms())})
            if (due >= 0 && (sleep < 0 || due < sleep))
                sleep = due;
        SDL_Event event;
        const int got = sleep < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, sleep);
        if (!got && sleep < 0) // the event queue itself failed: nothing more will come
            return true;
        if (!got) {
            if (sdl_controller::give_due(now_ms()) || pointer::give_due(now_ms()))
                return false;
            continue;
        }
        switch (handle(event)) {
        case Outcome::keys_queued:
            return false;
        case Outcome::close:
            return true;
        case Outcome::nothing:
            break;
        }
    }
}

long long now_ms() {
    return static_cast<long long>(SDL_GetTicks64());
}

constexpr Backend sdl_backend = {open, close, present, wait, now_ms};

} // namespace

void install() {
    set_active(sdl_backend);
}

void set_window_options(const WindowOptions &options) {
    requested = options;
}

// The fullscreen state of the window while it is open, and as it was left
// once it is closed.
WindowOptions window_options() {
    if (window)
        requested.fullscreen = is_fullscreen();
    return requested;
}

} // namespace platform::backend
