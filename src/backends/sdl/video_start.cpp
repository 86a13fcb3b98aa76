#include "video_start.h"

#include "x11_window.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform::sdl_video {
namespace {

// Drivers that open no window anybody can see; the game must not run blind.
bool invisible_driver(std::string_view name) {
    return name == "offscreen" || name == "dummy";
}

std::string environment(const char *name) {
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Which display the environment names and why it was not reached; SDL's
// own words ("No available video device") name neither.
std::string unreachable(const std::string &sdl_error) {
    const std::string forced = environment("SDL_VIDEODRIVER");
    if (!forced.empty() && invisible_driver(forced))
        return "SDL_VIDEODRIVER=" + forced + " asks for a driver that shows no window";
    const std::string x = environment("DISPLAY"), wayland = environment("WAYLAND_DISPLAY");
    if (x.empty() && wayland.empty())
        return "DISPLAY is not set";
    std::string why;
    if (!wayland.empty())
        why = "the Wayland compositor at WAYLAND_DISPLAY=" + wayland + " did not answer";
    if (x.empty())
        return why;
    why += why.empty() ? "" : ", and ";
    // A server that answers our own knock refused SDL for its own reasons.
    if (Display *display = XOpenDisplay(x.c_str())) {
        XCloseDisplay(display);
        return why + "the X server at DISPLAY=" + x + " answered, but SDL could not use it (" +
               sdl_error + ")";
    }
    return why + "the X server at DISPLAY=" + x + " did not answer";
}

bool unreachable_at_last_start = false;

} // namespace

bool display_unreachable() {
    return unreachable_at_last_start;
}

bool start(std::string &why) {
    // The window surface as plain memory shared with the display server, not
    // a texture of an accelerated renderer: it starts faster and needs a
    // fraction of the memory, and the game changes a few small parts of a
    // 640 x 480 screen a few times a second.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // The game waits for keys, it plays no film: no reason to keep the desktop
    // from blanking, and asking for that costs a D-Bus call at start.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Xlib's input method reads the locale's whole Compose table at start,
    // a third of the time to the first frame, for dead-key and Compose-key
    // sequences. The characters they make are none the game takes (it takes
    // printable ASCII), so no table is read unless the player names one.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    // Without a session bus SDL's D-Bus connection would have one started
    // (a forked helper, and perhaps a bus daemon left running), only to find
    // there no input method or screensaver service to talk to.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    x11::handle_errors();
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    unreachable_at_last_start = !started || invisible_driver(SDL_GetCurrentVideoDriver());
    if (!unreachable_at_last_start)
        return true;
    why = "no display could be reached: " + unreachable(SDL_GetError());
    if (started)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
    return false;
}

} // namespace platform::sdl_video
