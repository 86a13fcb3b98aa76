#include "x11_scaled_present.h"

#include "x11_window.h"

#include "platform/screen.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace platform::x11 {

namespace {

struct ServerScale {
    Display *display = nullptr;
    Window window = 0;
    XShmSegmentInfo segment{};
    XImage *image = nullptr;
    Pixmap pixmap = 0;
    GC gc = nullptr;
    Picture source = 0;
    Picture target = 0;
    int scale = 0, left = 0, top = 0;
};
ServerScale made;

// Pixels of 0xRRGGBB, written as they are (true colour, or direct colour as
// an X server's default 24-bit visual may be).
bool can_scale(Display *display, const XWindowAttributes &attributes) {
    int event = 0, error = 0;
    return XShmQueryExtension(display) && XRenderQueryExtension(display, &event, &error) &&
           attributes.depth == 24 &&
           (attributes.visual->c_class == TrueColor || attributes.visual->c_class == DirectColor) &&
           attributes.visual->red_mask == 0xFF0000 && attributes.visual->green_mask == 0xFF00 &&
           attributes.visual->blue_mask == 0xFF;
}

// Shared memory that the server and we both map; marked for removal at once,
// so that it goes with the last of us even after a crash.
bool attach_image(ServerScale &s, Visual *visual) {
    s.image = XShmCreateImage(s.display, visual, 24, ZPixmap, nullptr, &s.segment, screen_width,
                              screen_height);
    if (!s.image)
        return false;
    s.segment.shmid =
        shmget(IPC_PRIVATE, s.image->bytes_per_line * s.image->height, IPC_CREAT | 0600);
    if (s.segment.shmid < 0)
        return false;
    s.segment.shmaddr = s.image->data = static_cast<char *>(shmat(s.segment.shmid, nullptr, 0));
    s.segment.readOnly = True;
    const bool attached =
        s.segment.shmaddr != reinterpret_cast<char *>(-1) && XShmAttach(s.display, &s.segment);
    XSync(s.display, False);
    shmctl(s.segment.shmid, IPC_RMID, nullptr);
    if (!attached && s.segment.shmaddr != reinterpret_cast<char *>(-1))
        shmdt(s.segment.shmaddr);
    if (!attached)
        s.segment.shmaddr = nullptr;
    return attached;
}

} // namespace

void stop_server_scale() {
    ServerScale &s = made;
    if (!s.display)
        return;
    if (s.source)
        XRenderFreePicture(s.display, s.source);
    if (s.target)
        XRenderFreePicture(s.display, s.target);
    drawn_through(0, -1);
    if (s.gc)
        XFreeGC(s.display, s.gc);
    if (s.pixmap)
        XFreePixmap(s.display, s.pixmap);
    if (s.segment.shmaddr) {
        XShmDetach(s.display, &s.segment);
        XSync(s.display, False);
        shmdt(s.segment.shmaddr);
    }
    if (s.image) {
        s.image->data = nullptr;
        XDestroyImage(s.image);
    }
    made = {};
}

std::uint32_t *start_server_scale(SDL_Window *window, int scale, int left, int top) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return nullptr;
    Display *display = info.info.x11.display;
    const Window id = info.info.x11.window;
    if (made.display == display && made.window == id && made.scale == scale) {
        made.left = left;
        made.top = top;
        return reinterpret_cast<std::uint32_t *>(made.image->data);
    }
    stop_server_scale();
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, id, &attributes) || !can_scale(display, attributes))
        return nullptr;
    ServerScale &s = made;
    s = {display, id};
    if (!attach_image(s, attributes.visual) || s.image->bytes_per_line != screen_width * 4 ||
        s.image->bits_per_pixel != 32) {
        stop_server_scale();
        return nullptr;
    }
    XRenderPictFormat *format = XRenderFindVisualFormat(display, attributes.visual);
    if (!format) {
        stop_server_scale();
        return nullptr;
    }
    s.pixmap = XCreatePixmap(display, id, screen_width, screen_height, 24);
    s.gc = XCreateGC(display, s.pixmap, 0, nullptr);
    s.source = XRenderCreatePicture(display, s.pixmap, format, 0, nullptr);
    s.target = XRenderCreatePicture(display, id, format, 0, nullptr);
    int event = 0, error = 0;
    XRenderQueryExtension(display, &event, &error);
    drawn_through(s.target, error + BadPicture);
    // The transform takes a window pixel to the screen pixel it shows. An
    // affine one, which the server scales on its fast path. 1/scale rounded
    // down to 1/65536 moves the centre of window pixel x by under
    // x / (scale * 65536) screen pixels, a hundredth at the widest window,
    // while every centre lies 1 / (2 * scale) or more inside its screen pixel.
    const XFixed part = XDoubleToFixed(1.0 / scale);
    XTransform shrink = {
        {{part, 0, 0}, {0, part, 0}, {0, 0, XDoubleToFixed(1)}}
    };
    XRenderSetPictureTransform(display, s.source, &shrink);
    XRenderSetPictureFilter(display, s.source, FilterNearest, nullptr, 0);
    s.scale = scale;
    s.left = left;
    s.top = top;
    return reinterpret_cast<std::uint32_t *>(s.image->data);
}

void server_scaled_present(int left, int top, int right, int bottom) {
    const ServerScale &s = made;
    if (!s.display || right <= left || bottom <= top)
        return;
    XShmPutImage(s.display, s.pixmap, s.gc, s.image, left, top, left, top, right - left,
                 bottom - top, False);
    XRenderComposite(s.display, PictOpSrc, s.source, None, s.target, left * s.scale, top * s.scale,
                     0, 0, s.left + left * s.scale, s.top + top * s.scale, (right - left) * s.scale,
                     (bottom - top) * s.scale);
    // The pixels are ours to change again once the server has read them.
    XSync(s.display, False);
}

} // namespace platform::x11
