/* Preloaded into the game (LD_PRELOAD) to provoke, on purpose, the X error
 * that is seen now and then at the end: a request on the window SDL has just
 * destroyed. After SDL_DestroyWindow it sends an event to that window on the
 * same connection; the server answers with a BadWindow error, which reaches
 * whichever error handler is set when Xlib reads it. One line on standard
 * error says it was sent, so a test knows the error really happened. With
 * AK_X_ERROR_WHEN_SHOWN set it also provokes one while the game runs: a
 * request on a window that never existed, once the game's window is shown. */
#define _GNU_SOURCE
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

void SDL_ShowWindow(SDL_Window *window) {
    void (*show)(SDL_Window *) = (void (*)(SDL_Window *))dlsym(RTLD_NEXT, "SDL_ShowWindow");
    show(window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (getenv("AK_X_ERROR_WHEN_SHOWN") && SDL_GetWindowWMInfo(window, &info) &&
        info.subsystem == SDL_SYSWM_X11) {
        XMapWindow(info.info.x11.display, 1); /* no window has the id 1 */
        XSync(info.info.x11.display, False);
    }
}

void SDL_DestroyWindow(SDL_Window *window) {
    void (*destroy)(SDL_Window *) = (void (*)(SDL_Window *))dlsym(RTLD_NEXT, "SDL_DestroyWindow");
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    const int on_x =
        window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
    destroy(window);
    if (!on_x)
        return;
    Display *display = info.info.x11.display;
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = info.info.x11.window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    /* Sent, not waited for: the server's error comes back with the next
     * round trip, as SDL's late wake-up's does, at the latest when SDL
     * closes the connection. */
    XSendEvent(display, info.info.x11.window, False, NoEventMask, &event);
    XFlush(display);
    fputs("x_error_preload: sent an event to the destroyed window\n", stderr);
}
