"""Driving a real program window under a private X server.

The pieces a window test is made of: an X server of its own (Xvfb, without a
window manager unless asked for one), the program started in its directory,
its window found by title, keys typed into it through the XTEST extension
(xdotool, or straight from our own connection for a flood), screenshots read
back from the server, a close request sent the way a window manager sends it,
and the exit awaited with a time limit.
"""

import os
import select
import shutil
import subprocess
import tempfile
import time
import unittest

import PIL.Image
from Xlib import X, XK, display as xdisplay, error as xerror, protocol
from Xlib.ext import xtest

from game_tables import SCREEN_H, SCREEN_W  # noqa: F401 (the window tests take them from here)

GAME_TITLE = "Animal Korvalembitrus"


class XServer:
    """An Xvfb of our own; the display number is the first free one. With
    window_manager, openbox runs on it (for what only a window manager does:
    fullscreen, frames, its own close command)."""

    def __init__(self, width=1920, height=1080, window_manager=False):
        self.width, self.height = width, height
        self.window_manager = window_manager
        self.wm_process = None
        self.x = None

    def __enter__(self):
        # The programs shown here keep their settings here, never in the
        # home directory of whoever runs the tests.
        self.config_home = tempfile.mkdtemp(prefix="ak-config-")
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-noreset",
             "-screen", "0", f"{self.width}x{self.height}x24"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = read_display_number(read_end, timeout=10)
        os.close(read_end)
        if not number:
            self.process.kill()
            self.process.wait()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        try:
            self.x = xdisplay.Display(self.name)
            if self.window_manager:
                self.start_window_manager()
        except BaseException:
            self.__exit__()  # a failed start leaves no server behind
            raise
        return self

    def start_window_manager(self):
        """Openbox, once it frames windows. It announces itself on the root
        window before it has finished starting, and a window mapped in
        between is never framed; so a probe window is mapped again until
        openbox takes it."""
        self.wm_process = subprocess.Popen(["openbox", "--sm-disable"], env=self.env(),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        root = self.x.screen().root
        probe = root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        deadline = time.monotonic() + 10
        mapped_at = -1.0
        while probe.query_tree().parent.id == root.id:
            if time.monotonic() > deadline:
                raise RuntimeError("openbox did not start")
            if time.monotonic() - mapped_at > 0.5:
                probe.unmap()
                probe.map()
                self.x.sync()
                mapped_at = time.monotonic()
            time.sleep(0.02)
        probe.destroy()
        self.x.sync()

    def __exit__(self, *exc):
        if self.wm_process:
            self.wm_process.terminate()
            self.wm_process.wait()
        if self.x:
            self.x.close()
        # Xvfb has been seen to sleep on through a SIGTERM at its end, which
        # hung the whole test run: it gets a few seconds, then SIGKILL.
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.config_home, ignore_errors=True)

    def env(self, **changes):
        """The environment of a program shown on this server: no other display
        and no forced video driver, unless `changes` sets one (None removes),
        and a settings directory of the server's own."""
        env = dict(os.environ, DISPLAY=self.name, XDG_CONFIG_HOME=self.config_home)
        for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        for name, value in changes.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        return env

    def work_area(self):
        """The desktop's usable area (x, y, width, height), as the window
        manager states it; the whole screen without one."""
        root = self.x.screen().root
        area = root.get_full_property(self.x.intern_atom("_NET_WORKAREA"), X.AnyPropertyType)
        return tuple(area.value[:4]) if area else (0, 0, self.width, self.height)

    def desktop_shot(self):
        """The whole screen as shown, window frames and all."""
        image = self.x.screen().root.get_image(0, 0, self.width, self.height, X.ZPixmap,
                                               0xFFFFFFFF)
        return Image(self.width, self.height, image.data)

    def find_window(self, title, program, timeout=10):
        """The program's mapped window with that title, once it exists."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if program.process.poll() is not None:
                raise AssertionError(f"program ended with {program.process.returncode} "
                                     f"before showing a window: {program.output()}")
            found = self._viewable_window(self.x.screen().root, title)
            if found:
                return Window(self, found)
            time.sleep(0.002)
        raise AssertionError(f"no window titled {title!r} within {timeout} s")

    def _viewable_window(self, parent, title):
        # A window manager puts the program's window inside a frame of its own.
        try:
            for child in parent.query_tree().children:
                if child.get_attributes().map_state != X.IsViewable:
                    continue
                if child.get_wm_name() == title:
                    return child
                found = self._viewable_window(child, title)
                if found:
                    return found
        except xerror.BadWindow:
            pass  # gone while we looked
        return None

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env(), check=True)


def read_display_number(fd, timeout):
    """What Xvfb writes to its -displayfd once it accepts clients: the number
    and then, in a write of its own, a newline. Xvfb exits when that second
    write finds the pipe closed, so the pipe is read up to the newline."""
    deadline = time.monotonic() + timeout
    text = b""
    while not text.endswith(b"\n"):
        ready, _, _ = select.select([fd], [], [], max(0, deadline - time.monotonic()))
        chunk = os.read(fd, 16) if ready else b""
        if not chunk:
            return ""
        text += chunk
    return text.decode().strip()


def start_game(server, *args, **env_changes):
    """The game built by this tree, in the directory that holds its data files;
    under the command in AK_GAME_WRAPPER (such as valgrind) if one is set."""
    wrapper = os.environ.get("AK_GAME_WRAPPER", "").split()
    return Program(server, [*wrapper, os.environ["AK_GAME"], *args],
                   cwd=os.environ["AK_RUNTIME_DIR"], **env_changes)


class Program:
    """A program started on the server; stdout and stderr are collected."""

    def __init__(self, server, argv, cwd, **env_changes):
        self.server = server
        self.process = subprocess.Popen(argv, cwd=cwd, env=server.env(**env_changes),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True)
        self.stdout = self.stderr = None
        self._unread = ""  # stdout read by read_line beyond the last line it returned

    def window(self, title=GAME_TITLE):
        return self.server.find_window(title, self)

    def wait_exit(self, timeout=10):
        """The exit status; a program still running after `timeout` is killed
        and the test fails."""
        timed_out = False
        try:
            stdout, self.stderr = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            timed_out = True
            self.process.kill()
            stdout, self.stderr = self.process.communicate()
        self.stdout = self._unread + stdout
        if timed_out:
            raise AssertionError(f"program still running after {timeout} s: {self.output()}")
        return self.process.returncode

    def read_line(self, timeout=10):
        """One line of the program's stdout, while it runs. Reads the pipe
        itself: a buffered reader would hide lines it has read ahead from
        select()."""
        deadline = time.monotonic() + timeout
        fd = self.process.stdout.fileno()
        while "\n" not in self._unread:
            ready, _, _ = select.select([fd], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(fd, 4096).decode() if ready else ""
            if not chunk:
                raise AssertionError(f"no line within {timeout} s, got {self._unread!r}")
            self._unread += chunk
        line, self._unread = self._unread.split("\n", 1)
        return line

    def output(self):
        return f"stdout {self.stdout!r}, stderr {self.stderr!r}"

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()


class Window:
    def __init__(self, server, xwindow):
        self.server, self.xwindow = server, xwindow
        self.id = xwindow.id
        # Without a window manager nothing gives the window the keyboard.
        xwindow.set_input_focus(X.RevertToParent, X.CurrentTime)
        server.x.sync()

    def size(self):
        geometry = self.xwindow.get_geometry()
        return geometry.width, geometry.height

    def keys(self, *names, delay_ms=30):
        """Presses and releases each key (xdotool key names, e.g. "Escape",
        "alt+Return", "KP_Up")."""
        self.server.xdotool("key", "--delay", str(delay_ms), *names)

    def press_keys(self, names):
        """Presses and releases each key (X keysym names) through XTEST on our
        own connection, as fast as the server takes them: no delay and no
        process per key. Returns once the server has handled them all."""
        x = self.server.x
        codes = {name: x.keysym_to_keycode(XK.string_to_keysym(name)) for name in set(names)}
        for name in names:
            xtest.fake_input(x, X.KeyPress, codes[name])
            xtest.fake_input(x, X.KeyRelease, codes[name])
        x.sync()

    def hold_key(self, name, seconds):
        self.server.xdotool("keydown", name)
        time.sleep(seconds)
        self.server.xdotool("keyup", name)

    def request_close(self):
        """What a window manager does when the user clicks the close button:
        a WM_DELETE_WINDOW message to the program, which decides what to do."""
        x = self.server.x
        message = protocol.event.ClientMessage(
            window=self.xwindow, client_type=x.intern_atom("WM_PROTOCOLS"),
            data=(32, [x.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self.xwindow.send_event(message, event_mask=X.NoEventMask)
        x.flush()

    def resize(self, width, height):
        self.xwindow.configure(width=width, height=height)
        self.server.x.sync()

    def screenshot(self, attempts=20):
        """The window's pixels at one moment. The size and the image are two
        requests: a resize between them makes the image request reach beyond
        the window, which the server refuses with BadMatch; then both are
        asked again."""
        for _ in range(attempts - 1):
            try:
                return self._image_at_its_size()
            except xerror.BadMatch:
                time.sleep(0.01)
        return self._image_at_its_size()

    def _image_at_its_size(self):
        width, height = self.size()
        image = self.xwindow.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Image(width, height, image.data)

    def wait_for(self, condition, timeout=5, what="the expected picture", save_last_to=None):
        """The first screenshot for which condition(image) holds. When none
        does in time, the last one is saved as a PNG at save_last_to, if given."""
        deadline = time.monotonic() + timeout
        while True:
            image = self.screenshot()
            if condition(image):
                return image
            if time.monotonic() > deadline:
                if save_last_to:
                    image.save_png(save_last_to)
                raise AssertionError(f"window did not show {what} within {timeout} s")
            time.sleep(0.02)


class Image:
    """A window's pixels as the X server holds them (32-bit BGRX)."""

    def __init__(self, width, height, bgrx):
        self.width, self.height, self.bgrx = width, height, bytes(bgrx)

    def rgb(self, x, y):
        i = (y * self.width + x) * 4
        b, g, r = self.bgrx[i:i + 3]
        return r, g, b

    def colours(self, left, top, right, bottom):
        return count_colours(self.rgb, left, top, right, bottom)

    def pixels(self):
        """All pixels as 32-bit values, row by row."""
        return memoryview(self.bgrx).cast("I")

    def save_png(self, path):
        PIL.Image.frombytes("RGB", (self.width, self.height), self.bgrx, "raw", "BGRX").save(path)


class ScreenView:
    """Where the 640 x 480 screen lies in a window: centred, scaled to fill the
    window's height or width, as the game draws it unless --scale asks for
    whole multiples. Without fill, as --scale draws it: by a whole number
    when the window holds the screen at least once, shrunk to fit otherwise."""

    def __init__(self, image, fill=True):
        self.image = image
        fit = min(image.width / SCREEN_W, image.height / SCREEN_H)
        self.scale = int(fit) if fit >= 1 and not fill else fit
        self.left = int((image.width - SCREEN_W * self.scale) / 2)
        self.top = int((image.height - SCREEN_H * self.scale) / 2)

    def rgb(self, x, y):
        """The colour shown for screen pixel (x, y), read at its centre."""
        return self.image.rgb(self.left + int((x + 0.5) * self.scale),
                              self.top + int((y + 0.5) * self.scale))

    def colours(self, left, top, right, bottom):
        return count_colours(self.rgb, left, top, right, bottom)

    def pixels(self):
        """Every screen pixel, read where rgb() reads it, row by row: 640 x 480
        values as pixel_value() gives them, quick to compare whole."""
        data = bytearray(self.image.bgrx)
        data[3::4] = bytes(len(data) // 4)  # the unused fourth byte
        window = memoryview(data).cast("I")
        columns = [self.left + int((x + 0.5) * self.scale) for x in range(SCREEN_W)]
        values = []
        for y in range(SCREEN_H):
            row = (self.top + int((y + 0.5) * self.scale)) * self.image.width
            values.extend(window[row + x] for x in columns)
        return values


def pixel_value(rgb):
    """The 32-bit value of a colour (r, g, b) in ScreenView.pixels()."""
    r, g, b = rgb
    return r << 16 | g << 8 | b


def count_colours(rgb_at, left, top, right, bottom):
    """How often each colour occurs in the rectangle (right, bottom excluded)."""
    counts = {}
    for y in range(top, bottom):
        for x in range(left, right):
            colour = rgb_at(x, y)
            counts[colour] = counts.get(colour, 0) + 1
    return counts


class GameTestCase(unittest.TestCase):
    """A test with the game started in a window on an X server of its own,
    whose screen is DESKTOP pixels."""

    DESKTOP = (1920, 1080)
    GAME_ARGS = ()
    GAME_ENV = {}  # changes to the game's environment

    def setUp(self):
        self.server = XServer(*self.DESKTOP).__enter__()
        self.addCleanup(self.server.__exit__)
        self.game = start_game(self.server, *self.GAME_ARGS, **self.GAME_ENV)
        self.addCleanup(self.game.kill)
        self.window = self.game.window()
