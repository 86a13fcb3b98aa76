// The browser: the screen drawn into the page's canvas, keys from the page's
// key handler and touch pad, time from the page's clock. The program's
// blocking waits become awaited promises (ASYNCIFY): the browser runs freely
// while the game waits, and a key or the end of a pause resumes it.
#include "backends/backend.h"
#include "platform/dos_keys.h"
#include "platform/key_queue.h"
#include "platform/screen.h"

#include <emscripten.h>

#include <array>
#include <cstdint>

namespace platform::backend {
namespace {

// The colours the canvas shows the screen in; and the screen's pixels as the
// canvas takes them (RGBA bytes).
std::array<std::uint32_t, 16> shown_rgba;
bool has_frame = false;
std::array<std::uint32_t, screen_width * screen_height> rgba;

// Little-endian RGBA as one word, the byte order of the canvas's pixels.
std::array<std::uint32_t, 16> rgba_of_indices(const Screen &s) {
    std::array<std::uint32_t, 16> colours;
    for (int i = 0; i < 16; ++i) {
        const Rgb c = s.colour_of(i);
        colours[i] = 0xFF000000u | std::uint32_t{c.b} << 16 | std::uint32_t{c.g} << 8 | c.r;
    }
    return colours;
}

// clang-format off
EM_JS(bool, canvas_ready, (), {
    return !!(Module.canvas && Module.canvas.getContext("2d"));
});

// Puts the part x, y, w, h of the 640 x 480 RGBA picture at `pixels` on the canvas.
EM_JS(void, put_on_canvas, (const void *pixels, int x, int y, int w, int h), {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 480 * 4);
    Module.canvas.getContext("2d").putImageData(new ImageData(bytes, 640, 480), 0, 0, x, y, w, h);
    if (Module.onFrame)
        Module.onFrame();
});

// Resolves at the next key, or after ms milliseconds unless ms is -1. The
// page can see which wait the program is in.
EM_ASYNC_JS(void, key_or_time, (int ms), {
    Module.waitingForKey = ms < 0;
    Module.pausing = ms >= 0;
    await new Promise(resolve => {
        Module.wakeForKey = resolve;
        if (ms >= 0)
            setTimeout(resolve, ms);
    });
    Module.wakeForKey = null;
    Module.waitingForKey = Module.pausing = false;
});

EM_JS(void, wake_for_key, (), {
    Module.waitingForKey = Module.pausing = false;
    if (Module.wakeForKey)
        Module.wakeForKey();
});
// clang-format on

bool open(std::string &why) {
    if (canvas_ready())
        return true;
    why = "no display could be opened (the page has no canvas)";
    return false;
}

void close() {
    has_frame = false;
}

// Shows the screen's changed rectangle, or all of it for a new palette.
void present(const Screen &s) {
    const std::array<std::uint32_t, 16> colours = rgba_of_indices(s);
    ScreenArea part = whole_screen_area;
    if (!has_frame || colours != shown_rgba) { // a new palette changes every pixel
        shown_rgba = colours;
        has_frame = true;
    } else {
        part = s.changed;
        if (part.empty())
            return;
    }
    for (int y = part.top; y < part.bottom; ++y)
        for (int x = part.left; x < part.right; ++x)
            rgba[y * screen_width + x] = colours[s.pixels[y * screen_width + x] & 15];
    put_on_canvas(rgba.data(), part.left, part.top, part.right - part.left, part.bottom - part.top);
}

// The page cannot ask the program to close: closing the tab simply ends it.
bool wait(int timeout_ms) {
    if (!key_waiting())
        key_or_time(timeout_ms);
    return false;
}

long long now_ms() {
    return static_cast<long long>(emscripten_get_now());
}

constexpr Backend web_backend = {open, close, present, wait, now_ms};

} // namespace

void install() {
    set_active(web_backend);
}

// The page sizes the canvas and offers fullscreen itself.
void set_window_options(const WindowOptions &) {}

} // namespace platform::backend

// Called by the page for each key press, on the keyboard or the touch pad:
// the key's KeyboardEvent.code, the modifiers held (1 Shift, 2 Ctrl, 4 Alt,
// 8 NumLock) and the character the layout types with it (KeyboardEvent.key),
// or "". Returns whether the press gave the program codes, so the page can
// keep the browser from acting on it as well.
extern "C" EMSCRIPTEN_KEEPALIVE int key_pressed(const char *code, int modifiers, const char *text) {
    using namespace platform;
    const dos_keys::Modifiers held = {
        .shift = (modifiers & 1) != 0,
        .ctrl = (modifiers & 2) != 0,
        .alt = (modifiers & 4) != 0,
        .num_lock = (modifiers & 8) != 0,
    };
    bool queued = false;
    switch (dos_keys::press(code, held)) {
    case dos_keys::Press::types_text:
        // "a", "A", "8"; the names of keys without a character are longer.
        queued = std::strlen(text) == 1 && dos_keys::queue_text(text);
        break;
    case dos_keys::Press::queued:
        queued = true;
        break;
    case dos_keys::Press::gives_nothing:
        break;
    }
    if (queued)
        backend::wake_for_key();
    return queued;
}
