"""The game as a desktop program around the exact game: fullscreen from the
start without a window manager, a scale that fits the screen, the settings
kept from one start to the next, X errors that end nothing, and a failed
start that a player sees."""

import os
import pty
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from Xlib import X

from game_tables import DRIVER_FILE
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
            ((1280, 960),   2,                    (SCREEN_W, SCREEN_H)),
            ((1920, 1080),  2.25,                 (1280, 960)),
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
        full, window_2x, window_1x = (shows_whole_screen_title(1920, 1080),
                                      shows_window_title(1280, 960),
                                      shows_window_title(SCREEN_W, SCREEN_H))
        self.play(["--fullscreen"], full)
        self.assertEqual(self.settings(), ["fullscreen=true", "scale=auto", "read_aloud=false"])
        # Fullscreen chosen once is fullscreen at the next start; left with
        # Alt+Enter, it is a window at the one after.
        self.play([], full, then=[("alt+Return", window_2x)])
        self.assertEqual(self.settings(), ["fullscreen=false", "scale=auto", "read_aloud=false"])
        self.play([], window_2x)
        self.play(["--scale", "1"], window_1x)
        self.assertEqual(self.settings(), ["fullscreen=false", "scale=1", "read_aloud=false"])
        self.play([], window_1x)
        # --no-remember: this run's options only, the file untouched.
        before = os.stat(self.file)
        self.play(["--no-remember", "--scale", "2"], window_2x)
        self.assertEqual(os.stat(self.file).st_mtime_ns, before.st_mtime_ns)
        self.play(["--scale", "auto"], window_2x)
        self.assertEqual(self.settings(), ["fullscreen=false", "scale=auto", "read_aloud=false"])

    def test_a_bad_settings_file_gives_the_defaults_and_one_line(self):
        cases = [
            # what the file holds             why it is bad
            (b"\x00\x01garbage\xff",          "it is not text"),
            (b"fullscreen=maybe\n",           "line 1: fullscreen is not true or false"),
            (b"# mine\nscale=9\n",            "line 2: scale is not auto or a whole number "
                                              "from 1 to 8"),
            (b"fullscreen=true\nnonsense\n",  "line 2 is not key=value"),
            (None,                            "it cannot be read"),  # a directory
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
                game = self.play([], shows_window_title(1280, 960))
                self.assertEqual(game.stderr, f"korvalembitrus: {self.file}: {why}; starting "
                                              "with the default window settings\n")

    def test_a_read_only_file_is_left_alone(self):
        os.makedirs(os.path.dirname(self.file))
        with open(self.file, "w") as file:
            file.write("fullscreen=false\nscale=1\n")
        os.chmod(self.file, 0o444)
        self.play(["--fullscreen"], shows_whole_screen_title(1920, 1080))
        self.assertEqual(self.settings(), ["fullscreen=false", "scale=1"])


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
