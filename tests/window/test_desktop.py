"""The game as a desktop program around the exact game: fullscreen from the
start without a window manager, a scale that fits the screen, the settings
kept from one start to the next, X errors that end nothing, and a failed
start that a player sees."""

import os
import pty
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from Xlib import X

from game_tables import DRIVER_FILE, SMALL_FONT_FILE
from test_game_window import shows_instructions, shows_title, shows_title_letterboxed
from xsession import SCREEN_H, SCREEN_W, Program, ScreenView, XServer, start_game

GAME = os.environ["AK_GAME"]
RUNTIME_DIR = os.environ["AK_RUNTIME_DIR"]
SHOTS = os.environ["AK_SCREENSHOTS"]
X_ERROR_PRELOAD = os.environ["AK_X_ERROR_PRELOAD"]
X_ERROR_SENT = "x_error_preload: sent an event to the destroyed window\n"


def shows_whole_screen_title(width, height):
    return lambda image: ((image.width, image.height) == (width, height)
                          and shows_title_letterboxed(image, fill=True))


def shows_window_title(width, height):
    return lambda image: ((image.width, image.height) == (width, height)
                          and shows_title_letterboxed(image))


class FullscreenAtTheStart(unittest.TestCase):
    def test_without_a_window_manager_it_is_as_after_alt_enter_and_comes_back(self):
        cases = [
            # desktop       the fullscreen scale  the window to come back to
            ((1280, 960),   2,                    (1192, 894)),
            ((1920, 1080),  2.25,                 (1352, 1014)),
        ]
        for (width, height), scale, windowed in cases:
            with self.subTest(desktop=(width, height)), XServer(width, height) as server:
                game = Program(server, [GAME, "--fullscreen"], cwd=RUNTIME_DIR)
                self.addCleanup(game.kill)
                window = game.window()
                shot = window.wait_for(shows_whole_screen_title(width, height),
                                       what="the title on the whole screen")
                shot.save_png(os.path.join(SHOTS, f"fullscreen-start-{width}x{height}.png"))
                self.assertEqual(ScreenView(shot, fill=True).scale, scale)
                window.keys("alt+Return")
                window.wait_for(shows_window_title(*windowed), what="the title in a window")
                window.keys("alt+Return")
                window.wait_for(shows_whole_screen_title(width, height),
                                what="the title on the whole screen again")
                window.keys("Escape")
                self.assertEqual(game.wait_exit(), 1, game.output())


class ScaleWithinTheScreen(unittest.TestCase):
    def test_a_scale_too_large_gives_the_largest_that_fits_with_one_line(self):
        with XServer(1280, 1024) as server:
            game = Program(server, [GAME, "--scale", "3"], cwd=RUNTIME_DIR)
            self.addCleanup(game.kill)
            window = game.window()
            window.wait_for(shows_window_title(1280, 960), what="the title at 2 x")
            geometry = window.xwindow.get_geometry()
            self.assertTrue(0 <= geometry.x and geometry.x + geometry.width <= 1280
                            and 0 <= geometry.y and geometry.y + geometry.height <= 1024,
                            geometry)
            window.keys("Escape")
            self.assertEqual(game.wait_exit(), 1)
            self.assertEqual(game.stderr, "korvalembitrus: --scale 3 makes a window larger than "
                             "the desktop (1280 x 1024); the window is 2 times the screen\n")


class RememberedSettings(unittest.TestCase):
    def setUp(self):
        self.server = XServer(1920, 1080).__enter__()
        self.addCleanup(self.server.__exit__)
        self.file = os.path.join(self.server.config_home, "korvalembitrus", "settings.ini")

    def start(self, *args):
        game = Program(self.server, [GAME, *args], cwd=RUNTIME_DIR)
        self.addCleanup(game.kill)
        return game, game.window()

    def play(self, args, shows, then=()):
        """Starts the game, waits for `shows`, presses `then` and ESC."""
        game, window = self.start(*args)
        window.wait_for(shows, what="the title as expected")
        for keys, next_shows in then:
            window.keys(keys)
            window.wait_for(next_shows, what=f"the title after {keys}")
        window.keys("Escape")
        self.assertEqual(game.wait_exit(), 1, game.output())
        return game

    def settings(self):
        with open(self.file) as file:
            return [line for line in file.read().splitlines() if not line.startswith("#")]

    def test_the_last_fullscreen_state_and_scale_are_the_next_starts(self):
        # Without a scale the window fills the desktop's height less the
        # frame's room; a scale keeps its whole multiple.
        full, window_auto, window_2x, window_1x = (shows_whole_screen_title(1920, 1080),
                                                   shows_window_title(1352, 1014),
                                                   shows_window_title(2 * SCREEN_W, 2 * SCREEN_H),
                                                   shows_window_title(SCREEN_W, SCREEN_H))
        self.play(["--fullscreen"], full)
        self.assertEqual(self.settings(), ["fullscreen=true", "scale=auto"])
        # Fullscreen chosen once is fullscreen at the next start; left with
        # Alt+Enter, it is a window at the one after.
        self.play([], full, then=[("alt+Return", window_auto)])
        self.assertEqual(self.settings(), ["fullscreen=false", "scale=auto"])
        self.play([], window_auto)
        self.play(["--scale", "1"], window_1x)
        self.assertEqual(self.settings(), ["fullscreen=false", "scale=1"])
        self.play([], window_1x)
        # --no-remember: this run's options only, the file untouched.
        before = os.stat(self.file)
        self.play(["--no-remember", "--scale", "2"], window_2x)
        self.assertEqual(os.stat(self.file).st_mtime_ns, before.st_mtime_ns)
        self.play(["--scale", "auto"], window_auto)
        self.assertEqual(self.settings(), ["fullscreen=false", "scale=auto"])

    def test_a_bad_settings_file_gives_the_defaults_and_one_line(self):
        cases = [
            # what the file holds             why it is bad
            (b"\x00\x01garbage\xff",          "it is not text"),
            (b"fullscreen=maybe\n",           "line 1: fullscreen is not true or false"),
            (b"# mine\nscale=9\n",            "line 2: scale is not auto or a whole number "
                                              "from 1 to 8"),
            (b"fullscreen=true\nnonsense\n",  "line 2 is not key=value"),
            (None,                            "it is not a regular file"),  # a directory
        ]
        for content, why in cases:
            with self.subTest(why):
                shutil.rmtree(os.path.dirname(self.file), ignore_errors=True)
                os.makedirs(os.path.dirname(self.file))
                if content is None:
                    os.mkdir(self.file)
                else:
                    with open(self.file, "wb") as file:
                        file.write(content)
                game = self.play([], shows_window_title(1352, 1014))
                self.assertEqual(game.stderr, f"korvalembitrus: {self.file}: {why}; starting "
                                              "with the default window settings\n")

    def test_a_read_only_file_is_left_alone(self):
        os.makedirs(os.path.dirname(self.file))
        with open(self.file, "w") as file:
            file.write("fullscreen=false\nscale=1\n")
        os.chmod(self.file, 0o444)
        self.play(["--fullscreen"], shows_whole_screen_title(1920, 1080))
        self.assertEqual(self.settings(), ["fullscreen=false", "scale=1"])


class HoldToQuit(unittest.TestCase):
    """The classroom's lock: ESC from the keyboard counts only once held for a
    second, and the choice is remembered until the other option."""

    def start(self, server, *args):
        game = Program(server, [GAME, *args], cwd=RUNTIME_DIR)
        self.addCleanup(game.kill)
        window = game.window()
        window.wait_for(shows_title, what="the title")
        return game, window

    def assert_short_escapes_do_nothing(self, game, window):
        window.keys("Escape", "Escape")
        window.hold_key("Escape", 0.7)
        time.sleep(0.5)
        self.assertIsNone(game.process.poll(), f"a short ESC ended the game: {game.output()}")
        window.wait_for(shows_title, what="the title still")

    def test_a_short_escape_does_nothing_and_one_held_a_second_ends_the_game(self):
        with XServer() as server:
            settings = os.path.join(server.config_home, "korvalembitrus", "settings.ini")
            for args in (["--hold-to-quit"], []):  # the second start remembers the lock
                with self.subTest(args=args):
                    game, window = self.start(server, *args)
                    self.assert_short_escapes_do_nothing(game, window)
                    pressed = time.monotonic()
                    server.xdotool("keydown", "Escape")
                    status = game.wait_exit()
                    held = time.monotonic() - pressed
                    server.xdotool("keyup", "Escape")
                    print(f"\nESC held under the lock: status {status} after {held * 1000:.0f} ms",
                          file=sys.stderr)
                    self.assertEqual(status, 1, game.output())
                    self.assertGreaterEqual(held, 0.95)
                    self.assertLess(held, 1.5)
                    with open(settings) as file:
                        self.assertIn("hold_to_quit=true\n", file.read())
            # Taken off, one press ends the game again, as it always did.
            game, window = self.start(server, "--no-hold-to-quit")
            window.keys("Escape")
            self.assertEqual(game.wait_exit(timeout=1), 1, game.output())
            with open(settings) as file:
                self.assertIn("hold_to_quit=false\n", file.read())


class XErrors(unittest.TestCase):
    def test_an_x_error_at_the_shutdown_leaves_the_status_as_the_program_chose_it(self):
        # The normal end (status 0) with the same error: test_playthrough.
        with XServer() as server:
            game = start_game(server, LD_PRELOAD=X_ERROR_PRELOAD)
            self.addCleanup(game.kill)
            window = game.window()
            window.wait_for(shows_title, what="the title")
            window.keys("Escape")
            self.assertEqual(game.wait_exit(), 1)
            self.assertEqual(game.stderr, X_ERROR_SENT)

    def test_any_other_x_error_is_one_line_and_the_game_goes_on(self):
        with XServer() as server:
            game = start_game(server, LD_PRELOAD=X_ERROR_PRELOAD, AK_X_ERROR_WHEN_SHOWN="1")
            self.addCleanup(game.kill)
            window = game.window()
            window.wait_for(shows_title, what="the title")
            window.keys("space")
            window.wait_for(shows_instructions, what="the instructions after the error")
            window.keys("Escape")
            self.assertEqual(game.wait_exit(), 1)
            first, *rest = game.stderr.splitlines(keepends=True)
            self.assertRegex(first, r"^korvalembitrus: the display reported an error, going on: "
                                    r"BadWindow .*\(request 8\.0, resource 0x1\)\n$")
            self.assertEqual(rest, [X_ERROR_SENT])

    def test_a_window_destroyed_by_another_program_ends_the_game_as_a_close_does(self):
        # xdotool windowclose: no request to the program, the window is gone.
        with XServer() as server:
            game = start_game(server)
            self.addCleanup(game.kill)
            window = game.window()
            window.wait_for(shows_title, what="the title")
            window.xwindow.destroy()
            server.x.sync()
            self.assertEqual(game.wait_exit(), 1, game.output())
            self.assertEqual(game.stderr,
                             "korvalembitrus: the game's window was destroyed by another program\n")

    def test_200_shutdowns_in_the_real_window_show_no_x_error(self):
        # Ten games at a time on one server, each ended once its window is
        # up: by a close request, SIGTERM or SIGINT.
        endings = ["close", signal.SIGTERM, signal.SIGINT]
        with XServer() as server:
            x = server.x
            pid_atom = x.intern_atom("_NET_WM_PID")
            for batch in range(20):
                games = [start_game(server) for _ in range(10)]
                for game in games:
                    self.addCleanup(game.kill)
                windows = self.windows_of(server, games, pid_atom)
                for number, (game, window) in enumerate(zip(games, windows)):
                    ending = endings[(batch * 10 + number) % len(endings)]
                    if ending == "close":
                        window.request_close()
                    else:
                        game.process.send_signal(ending)
                for game in games:
                    self.assertEqual(game.wait_exit(), 1, game.output())
                    self.assertEqual(game.stderr, "", game.output())

    @staticmethod
    def windows_of(server, games, pid_atom):
        """Each game's window, found by the process id SDL puts on it."""
        from xsession import Window
        wanted = {game.process.pid: None for game in games}
        deadline = time.monotonic() + 20
        root = server.x.screen().root
        while None in wanted.values():
            if time.monotonic() > deadline:
                raise AssertionError("not every game showed its window")
            for child in root.query_tree().children:
                try:
                    pid = child.get_full_property(pid_atom, 0)
                    shown = child.get_attributes().map_state
                except Exception:
                    continue
                if pid and pid.value[0] in wanted and shown and wanted[pid.value[0]] is None:
                    wanted[pid.value[0]] = child
            time.sleep(0.01)
        return [Window(server, wanted[game.process.pid]) for game in games]


class SpecialFilesInAFilesPlace(unittest.TestCase):
    """A named pipe or a link to /dev/zero where the game reads one of its
    files: the game starts, or its start fails, no more than a second later
    than with the file as it should be, and ESC still ends it."""

    KINDS = ("a named pipe", "a link to /dev/zero")

    @staticmethod
    def put(path, kind):
        if os.path.lexists(path):
            os.remove(path)
        if kind == "a named pipe":
            os.mkfifo(path)
        else:
            os.symlink("/dev/zero", path)

    def runtime_copy(self):
        directory = tempfile.mkdtemp(prefix="ak-runtime-")
        self.addCleanup(shutil.rmtree, directory)
        for name in os.listdir(RUNTIME_DIR):
            if os.path.isfile(os.path.join(RUNTIME_DIR, name)):
                os.symlink(os.path.join(RUNTIME_DIR, name), os.path.join(directory, name))
        return directory

    def seconds_to_title_and_out(self, server, directory):
        started = time.monotonic()
        game = Program(server, [GAME], cwd=directory)
        self.addCleanup(game.kill)
        game.window().wait_for(shows_title, timeout=10, what="the title")
        seconds = time.monotonic() - started
        game.window().keys("Escape")
        self.assertEqual(game.wait_exit(timeout=2), 1, game.output())
        return seconds, game.stderr

    def test_settings_file_and_small_font_are_refused_and_the_game_plays(self):
        with XServer() as server:
            reference, _ = self.seconds_to_title_and_out(server, self.runtime_copy())
            settings = os.path.join(server.config_home, "korvalembitrus", "settings.ini")
            os.makedirs(os.path.dirname(settings), exist_ok=True)
            for kind in self.KINDS:
                for what in ("settings.ini", SMALL_FONT_FILE):
                    with self.subTest(file=what, kind=kind):
                        directory = self.runtime_copy()
                        path = settings if what == "settings.ini" else \
                            os.path.join(directory, what)
                        self.put(path, kind)
                        try:
                            seconds, stderr = self.seconds_to_title_and_out(server, directory)
                        finally:
                            os.remove(path)
                        print(f"\n{what} as {kind}: the title after {seconds * 1000:.0f} ms "
                              f"(as it should be: {reference * 1000:.0f} ms)", file=sys.stderr)
                        self.assertLess(seconds, reference + 1)
                        self.assertEqual(stderr, f"korvalembitrus: {settings}: it is not a "
                                         "regular file; starting with the default window "
                                         "settings\n" if what == "settings.ini" else "")

    def test_the_driver_file_is_refused_at_once_with_one_line(self):
        with XServer() as server:
            for kind in self.KINDS:
                with self.subTest(kind=kind):
                    directory = self.runtime_copy()
                    self.put(os.path.join(directory, DRIVER_FILE), kind)
                    controller, terminal = pty.openpty()
                    self.addCleanup(os.close, controller)
                    started = time.monotonic()
                    process = subprocess.Popen([GAME], cwd=directory, env=server.env(),
                                               stdout=subprocess.DEVNULL, stderr=terminal)
                    os.close(terminal)
                    self.assertEqual(process.wait(timeout=10), 255)
                    self.assertLess(time.monotonic() - started, 1)
                    line = os.read(controller, 4096).decode()
                    self.assertIn(f"korvalembitrus: {DRIVER_FILE}: not a regular file", line)


def message_box(server, game, timeout=10):
    """SDL's message box, which names itself in _NET_WM_NAME only."""
    from xsession import GAME_TITLE, Window
    name = server.x.intern_atom("_NET_WM_NAME")
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if game.process.poll() is not None:
            raise AssertionError(f"the game ended without a box: {game.output()}")
        for child in server.x.screen().root.query_tree().children:
            title = child.get_full_property(name, 0)
            if title and title.value == GAME_TITLE.encode() and \
                    child.get_attributes().map_state == X.IsViewable:
                return Window(server, child)
        time.sleep(0.02)
    raise AssertionError("no message box")


class StartFailureFromTheMenu(unittest.TestCase):
    def stray_picture_directory(self):
        home = tempfile.mkdtemp(prefix="ak-home-")
        self.addCleanup(shutil.rmtree, home)
        shutil.copy(os.path.join(RUNTIME_DIR, "seal.bmp"), home)
        return home

    def test_without_a_terminal_the_failure_is_also_shown_in_a_message_box(self):
        with XServer() as server:
            game = Program(server, [GAME], cwd=self.stray_picture_directory())
            self.addCleanup(game.kill)
            box = message_box(server, game)
            time.sleep(0.3)
            self.assertIsNone(game.process.poll(), "the box waits for the player")
            box.screenshot().save_png(os.path.join(SHOTS, "start-failure-box.png"))
            box.keys("Return")
            self.assertEqual(game.wait_exit(), 255, game.output())
            self.assertIn(f"korvalembitrus: {DRIVER_FILE}: not found", game.stderr)

    def test_sigint_and_sigterm_at_the_box_end_the_start_at_once_with_255(self):
        for number in (signal.SIGINT, signal.SIGTERM):
            with self.subTest(signal=number.name), XServer() as server:
                game = Program(server, [GAME], cwd=self.stray_picture_directory())
                self.addCleanup(game.kill)
                message_box(server, game)
                sent = time.monotonic()
                game.process.send_signal(number)
                status = game.wait_exit()  # the box's own process gone too: the pipes closed
                took = time.monotonic() - sent
                print(f"\n{number.name} at the box: status {status} after {took * 1000:.0f} ms",
                      file=sys.stderr)
                self.assertEqual(status, 255, game.output())
                self.assertLess(took, 0.1)

    def test_from_a_terminal_the_line_alone_says_it(self):
        with XServer() as server:
            controller, terminal = pty.openpty()
            self.addCleanup(os.close, controller)
            process = subprocess.Popen([GAME], cwd=self.stray_picture_directory(),
                                       env=server.env(), stdout=subprocess.DEVNULL,
                                       stderr=terminal)
            os.close(terminal)
            self.assertEqual(process.wait(timeout=10), 255)
            line = os.read(controller, 4096).decode()
            self.assertIn("seal.bmp", line)
            self.assertIn("--data-dir", line)


if __name__ == "__main__":
    unittest.main()
