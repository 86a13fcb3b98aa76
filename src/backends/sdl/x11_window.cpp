#include "x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdio>
#include <unistd.h>

namespace platform::x11 {

namespace {

struct Handles {
    Display *display = nullptr;
    Window window = 0;
};

Handles handles_of(SDL_Window *window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return {info.info.x11.display, info.info.x11.window};
}

// Xlib's own handler prints several lines about requests and events; the
// player needs one. The handler must not return, and nothing can be drawn
// or released any more, so the process ends here.
int lost_display(Display *) {
    static constexpr char message[] = "korvalembitrus: the connection to the display was lost\n";
    (void)!write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

// The window the program destroyed last, and whether it is closing: X
// errors about either are the shutdown's own, harmless.
Window closed_window = 0;
bool closing = false;
// The window the game draws in, and whether another client destroyed it;
// the render picture that draws into it, which goes with it, and the error
// code that names a picture gone.
Window open_window = 0;
bool lost = false;
unsigned long window_picture = 0;
int bad_picture = -1;

// The window is gone: the game ends as if it had been closed. Xlib must not
// be called from here, and SDL's event queue takes a plain event.
void window_destroyed_elsewhere() {
    lost = true;
    std::fputs("korvalembitrus: the game's window was destroyed by another program\n", stderr);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

int x_error(Display *display, XErrorEvent *error) {
    if (closing || (closed_window && error->resourceid == closed_window))
        return 0;
    const bool window_gone = open_window && error->resourceid == open_window &&
                             (error->error_code == BadWindow || error->error_code == BadDrawable);
    const bool picture_gone =
        window_picture && error->resourceid == window_picture && error->error_code == bad_picture;
    if (window_gone || picture_gone) {
        if (!lost)
            window_destroyed_elsewhere();
        return 0;
    }
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr,
                 "korvalembitrus: the display reported an error, going on: %s (request %d.%d, "
                 "resource 0x%lx)\n",
                 text, error->request_code, error->minor_code, error->resourceid);
    return 0;
}

// A window manager that follows the desktop conventions names itself on the
// root window.
bool window_manager_runs(Display *display) {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *value = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                       XA_WINDOW, &type, &format, &items, &after, &value);
    if (value)
        XFree(value);
    return got == Success && type == XA_WINDOW && items == 1;
}

} // namespace

void handle_errors() {
    closing = false;
    XSetErrorHandler(x_error);
}

void watch_display(SDL_Window *window) {
    if (const Handles x = handles_of(window); x.display) {
        XSetIOErrorHandler(lost_display);
        open_window = x.window;
        lost = false;
    }
}

void drawn_through(unsigned long picture, int bad_picture_code) {
    window_picture = picture;
    bad_picture = bad_picture_code;
}

void window_closing(SDL_Window *window) {
    if (const Handles x = handles_of(window); x.display) {
        closed_window = x.window;
        closing = true;
        open_window = 0;
    }
}

bool window_lost() {
    return lost;
}

void follow_fullscreen(SDL_Window *window) {
    const Handles x = handles_of(window);
    if (!x.display || window_manager_runs(x.display))
        return;
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &desktop) != 0)
        return;
    // SDL takes the size the window has in fullscreen for its windowed size
    // too, so the size to come back to is the window's own before it grew.
    static SDL_Rect windowed = {0, 0, 0, 0};
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
        XWindowAttributes now;
        if (XGetWindowAttributes(x.display, x.window, &now))
            windowed = {now.x, now.y, now.width, now.height};
        XMoveResizeWindow(x.display, x.window, desktop.x, desktop.y, desktop.w, desktop.h);
        XRaiseWindow(x.display, x.window);
    } else if (windowed.w > 0) {
        XMoveResizeWindow(x.display, x.window, windowed.x, windowed.y, windowed.w, windowed.h);
        SDL_SetWindowSize(window, windowed.w, windowed.h);
    }
    XFlush(x.display);
}

} // namespace platform::x11
