// The browser: the screen drawn into the page's canvas, keys from the page's
// key handler, pad and gamepads, time from the page's clock. The program's
// blocking waits become awaited promises (ASYNCIFY): the browser runs freely
// while the game waits, and a key or the end of a pause resumes it.
//
// The canvas fills the room the page gives it at the device's own pixels,
// scaled as the desktop's fullscreen is: as if by a whole multiple, then
// smoothly to the final size (src/backends/present/smooth_rows), so that no
// browser resampling touches it. A page with its test hooks turned on can
// also read the 640 x 480 frame as last presented (canvas.logicalFrame()),
// made from the screen only when asked.
#include "backends/present/scaled_rows.h"
#include "backends/present/smooth_rows.h"
#include "backends/start_services.h"
#include "backends/web/page_contract.h"
#include "platform/backend.h"
#include "platform/dos_keys.h"
#include "platform/ega_colour.h"
#include "platform/graphics.h"
#include "platform/key_queue.h"
#include "platform/pointer_keys.h"
#include "platform/read_aloud.h"
#include "platform/screen.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform::backend {
namespace {

// The screen the canvas shows, so that a resize can redraw it without the
// game: the page resizes only while the program waits, after a present, when
// the screen holds what was presented. Its colours as the canvas takes them
// (little-endian RGBA words); and the canvas's own pixels.
const Screen *shown = nullptr;
std::array<std::uint32_t, 16> shown_rgba;
bool has_frame = false;
SmoothScale canvas_scale;
std::vector<std::uint32_t> canvas_pixels;
int canvas_w = 0, canvas_h = 0;

std::array<std::uint32_t, 16> rgba_of_indices(const Screen &s) {
    std::array<std::uint32_t, 16> colours;
    for (int i = 0; i < 16; ++i)
        colours[i] = rgba_word(s.colour_of(i));
    return colours;
}

// clang-format off
EM_JS(bool, canvas_ready, (), {
    return !!(Module.canvas && Module.canvas.getContext("2d"));
});

EM_JS(int, canvas_width, (), { return Module.canvas.width; });
EM_JS(int, canvas_height, (), { return Module.canvas.height; });

// Where the page turned its test hooks on (Module.testHooks), the canvas
// gives the 640 x 480 frame as last presented, `frame_bytes` of RGBA that
// logical_frame makes.
EM_JS(void, offer_logical_frame, (int frame_bytes), {
    if (Module.testHooks)
        Module.canvas.logicalFrame = () => {
            const frame = _logical_frame();
            return HEAPU8.slice(frame, frame + frame_bytes);
        };
});

// Puts the part x, y, w, h of the w_all x h_all RGBA picture at `pixels` on
// the canvas.
EM_JS(void, put_on_canvas, (const void *pixels, int w_all, int h_all, int x, int y, int w, int h), {
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, w_all * h_all * 4);
    Module.canvas.getContext("2d").putImageData(new ImageData(bytes, w_all, h_all), 0, 0, x, y, w, h);
    if (Module.onFrame)
        Module.onFrame();
});

// Resolves after ms milliseconds, or at the next key when ms is -1, or
// then after wake_ms when that is not -1 (a drag's next step is due). The
// page can see which wait the program is in.
EM_ASYNC_JS(void, key_or_time, (int ms, int wake_ms), {
    Module.waitingForKey = ms < 0;
    Module.pausing = ms >= 0;
    if (Module.onWait)
        Module.onWait();
    await new Promise(resolve => {
        if (ms >= 0) {
            setTimeout(resolve, ms);
        } else {
            Module.wakeForKey = resolve;
            if (wake_ms >= 0)
                setTimeout(resolve, wake_ms);
        }
    });
    Module.wakeForKey = null;
    Module.waitingForKey = Module.pausing = false;
});

EM_JS(void, wake_for_key, (), {
    if (Module.wakeForKey) {
        Module.waitingForKey = false;
        Module.wakeForKey();
    }
});

// The words on the screen, one a line, for the page's live region; and
// what read aloud says, for the page's voice.
EM_JS(void, tell_words, (const char *text), {
    if (Module.onWords)
        Module.onWords(UTF8ToString(text));
});
EM_JS(void, tell_saying, (const char *text, bool cut_off, int after_ms), {
    if (Module.onSay)
        Module.onSay(UTF8ToString(text), cut_off, after_ms);
});
// clang-format on

void say(const read_aloud::Saying &saying) {
    tell_saying(saying.text.c_str(), saying.cut_off, saying.after_ms);
}

// The live region gets the words whenever they have changed at a wait.
std::string told_words;
void tell_words_when_changed() {
    const std::string words = read_aloud::screen_text();
    if (words != told_words)
        tell_words(words.c_str());
    told_words = words;
}

long long now_ms();

// Draws the screen area `part` into the canvas.
void draw(const ScreenArea &part) {
    if (canvas_pixels.empty())
        return;
    const ScreenArea drawn =
        draw_smooth(canvas_scale, shown->pixels, shown_rgba, part, canvas_pixels.data(), canvas_w);
    put_on_canvas(canvas_pixels.data(), canvas_w, canvas_h, drawn.left, drawn.top,
                  drawn.right - drawn.left, drawn.bottom - drawn.top);
}

// Takes the canvas's size as the page set it.
void fit_canvas() {
    canvas_w = canvas_width();
    canvas_h = canvas_height();
    if (canvas_w <= 0 || canvas_h <= 0) {
        canvas_pixels.clear();
        return;
    }
    canvas_pixels.assign(static_cast<std::size_t>(canvas_w) * canvas_h, 0);
    prepare_smooth_scale(canvas_scale, canvas_w, canvas_h);
}

bool open(std::string &why) {
    if (canvas_ready()) {
        fit_canvas();
        offer_logical_frame(static_cast<int>(screen_width * screen_height * sizeof(std::uint32_t)));
        return true;
    }
    why = "no display could be opened (the page has no canvas)";
    return false;
}

void close() {
    has_frame = false;
}

// Shows the screen's changed rectangle, or all of it for a new palette.
void present(const Screen &s) {
    shown = &s;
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
    draw(part);
}

// A pause always lasts its whole time in the browser's hands: keys pressed
// meanwhile are queued and wait for the program. A key wait returns at once
// when a key is queued. The page cannot ask the program to close: closing
// the tab simply ends it.
bool wait(int timeout_ms) {
    if (timeout_ms >= 0 || !key_waiting()) {
        tell_words_when_changed();
        key_or_time(timeout_ms, timeout_ms < 0 ? pointer::due_in(now_ms()) : -1);
        pointer::give_due(now_ms());
    }
    return false;
}

long long now_ms() {
    return static_cast<long long>(emscripten_get_now());
}

constexpr Backend web_backend = {open, close, present, wait, now_ms};

} // namespace

void install() {
    set_active(web_backend);
    read_aloud::set_speaker(say);
}

// The page sizes the canvas and offers fullscreen itself.
void set_window_options(const WindowOptions &) {}

// Nothing to remember: the page is the same at every visit.
WindowOptions window_options() {
    return {};
}

// The data files come packed with the page's program, and a failed start's
// line goes to the browser's console.
void show_start_failure(const std::string &) {}

} // namespace platform::backend

// The 640 x 480 frame as last presented, RGBA words, for canvas.logicalFrame()
// in a page with its test hooks on: while the program waits, the screen holds
// what was presented.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint32_t *logical_frame() {
    using namespace platform::backend;
    static std::vector<std::uint32_t> frame;
    frame.assign(platform::screen_width * platform::screen_height, 0);
    if (shown)
        for (std::size_t at = 0; at < frame.size(); ++at)
            frame[at] = shown_rgba[shown->pixels[at] & 15];
    return frame.data();
}

// Called by the page for each key press, on the keyboard, the pad or a
// gamepad: the key's KeyboardEvent.code, the modifiers held (as the page's
// contract gives their bits) and the character the layout types with it
// (KeyboardEvent.key), or "". Returns whether the press gave the program
// codes, so the page can keep the browser from acting on it as well.
extern "C" EMSCRIPTEN_KEEPALIVE int key_pressed(const char *code, int modifiers, const char *text) {
    using namespace platform;
    const auto is_held = [modifiers](page_contract::Modifier modifier) {
        return (modifiers & page_contract::modifier_bits[modifier].bit) != 0;
    };
    const dos_keys::Modifiers held = {
        .shift = is_held(page_contract::shift),
        .ctrl = is_held(page_contract::ctrl),
        .alt = is_held(page_contract::alt),
        .num_lock = is_held(page_contract::num_lock),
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
        platform::backend::wake_for_key();
    return queued;
}

// Called by the page after it gave the canvas a new size (canvas.width and
// height, in device pixels): the whole screen is drawn again at that size.
extern "C" EMSCRIPTEN_KEEPALIVE void canvas_resized() {
    using namespace platform::backend;
    fit_canvas();
    if (has_frame)
        draw({0, 0, platform::screen_width, platform::screen_height});
}

// Called by the page with the pointer (a finger, a pen, the mouse) on the
// canvas, at a place on the game's screen (the canvas's scale undone): a
// press, a move while pressed, or the end of the press.
extern "C" EMSCRIPTEN_KEEPALIVE void pointer_event(int kind, int x, int y) {
    using namespace platform;
    const long long now = static_cast<long long>(emscripten_get_now());
    bool queued = false;
    switch (kind) {
    case page_contract::pointer_press:
        queued = pointer::pressed(x, y, now);
        break;
    case page_contract::pointer_move:
        queued = pointer::moved(x, y, now);
        break;
    default:
        pointer::released();
    }
    // A key given, or a step due later: the wait starts again with it.
    if (queued || pointer::due_in(now) >= 0)
        backend::wake_for_key();
}
