"""The game's command line and where it finds its files: the options, the
bad ones, the window and fullscreen they ask for, and the data directory
looked for from the working directory and from the program's own place."""

import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

from Xlib.ext import xfixes  # noqa: F401  (the cursor image)

from game_tables import DRIVER_FILE
from test_game_window import (NO_DISPLAY_MESSAGE, shows_instructions, shows_play_field,
                              shows_title, shows_title_letterboxed)
from xsession import SCREEN_H, SCREEN_W, Program, ScreenView, XServer

GAME = os.environ["AK_GAME"]
RUNTIME_DIR = os.environ["AK_RUNTIME_DIR"]
SHOTS = os.environ["AK_SCREENSHOTS"]
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


CONFIG_HOME = tempfile.mkdtemp(prefix="ak-config-")  # settings of the runs without a display


def run(args, cwd, stdout=subprocess.PIPE, **env):
    """The game run without any display: what it prints and its status."""
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    environment.update({"XDG_CONFIG_HOME": CONFIG_HOME, **env})
    return subprocess.run([GAME, *args], cwd=cwd, env=environment, stdout=stdout,
                          stderr=subprocess.PIPE, text=True, timeout=10)


def tearDownModule():
    shutil.rmtree(CONFIG_HOME, ignore_errors=True)


class ScratchDirectory(unittest.TestCase):
    def scratch(self):
        path = tempfile.mkdtemp(prefix="ak-command-line-")
        self.addCleanup(shutil.rmtree, path)
        return path


class Options(ScratchDirectory):
    def test_help_and_version_print_to_standard_output_and_exit_0(self):
        cases = [
            # arguments     what standard output starts with
            (["--help"],    "Usage: korvalembitrus [OPTION]..."),
            (["-h"],        "Usage: korvalembitrus [OPTION]..."),
            (["--version"], "korvalembitrus "),
            (["-V"],        "korvalembitrus "),
        ]
        for args, start in cases:
            with self.subTest(args=args):
                result = run(args, self.scratch())
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertTrue(result.stdout.startswith(start), result.stdout)
        self.assertRegex(run(["--version"], "/").stdout, r"^korvalembitrus \d+\.\d+\.\d+\n$")
        usage = run(["--help"], "/").stdout
        for option in ["--fullscreen", "--window", "--scale N", "--data-dir DIR", "--no-remember",
                       "--hold-to-quit", "--no-hold-to-quit", "--help", "--version"]:
            self.assertIn(option, usage)

    def test_the_exit_statuses_of_help_are_the_readmes_and_the_ones_the_game_ends_with(self):
        def rows(lines):
            """{status: its words, on one line} of a list of "N words" rows."""
            text = " ".join(line.strip() for line in lines)
            parts = re.split(r"(?:^|\s)(0|1|2|255)\s", text)[1:]
            return {int(number): " ".join(words.split()) for number, words in
                    zip(parts[::2], parts[1::2])}

        usage = run(["--help"], "/").stdout
        in_help = rows(usage.split("Exit status:\n", 1)[1].splitlines())
        with open(os.path.join(SOURCE_DIR, "README.md")) as file:
            section = file.read().split("## Exit status\n", 1)[1].split("\n\n")[1]
        in_readme = rows(line.removeprefix("- ") for line in section.splitlines())
        self.assertEqual(in_readme, in_help, "README's list is not the one --help prints")
        # The statuses the program ends with (each checked where it happens).
        self.assertEqual(sorted(in_help), [0, 1, 2, 255])
        self.assertIn("SIGTERM", in_help[1])
        self.assertIn("message box", in_help[255])

    def test_help_and_version_fail_when_standard_output_cannot_be_written(self):
        for option in ["--help", "--version"]:
            with self.subTest(option), open("/dev/full", "w") as full:
                result = run([option], "/", stdout=full)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(result.stderr, "korvalembitrus: cannot write to standard "
                                                "output: No space left on device\n")

    def test_a_bad_option_or_value_is_named_with_the_usage_and_exits_2(self):
        cases = [
            # arguments                   the first line of standard error
            (["--bogus"],                 "unknown option '--bogus'"),
            (["-x"],                      "unknown option '-x'"),
            (["--fullscreen=yes"],        "option '--fullscreen' takes no value"),
            (["--no-remember=1"],         "option '--no-remember' takes no value"),
            (["--hold-to-quit=on"],       "option '--hold-to-quit' takes no value"),
            (["--scale", "auto1"],        "invalid value 'auto1' for --scale (a whole number from 1 to 8, or auto)"),
            (["--scale"],                 "option '--scale' needs a value"),
            (["--scale", "0"],            "invalid value '0' for --scale (a whole number from 1 to 8, or auto)"),
            (["--scale", "9"],            "invalid value '9' for --scale (a whole number from 1 to 8, or auto)"),
            (["--scale=2x"],              "invalid value '2x' for --scale (a whole number from 1 to 8, or auto)"),
            (["--scale", ""],             "invalid value '' for --scale (a whole number from 1 to 8, or auto)"),
            (["--data-dir", "/nowhere/at/all"], "no directory '/nowhere/at/all' for --data-dir"),
            (["--data-dir"],              "option '--data-dir' needs a value"),
            (["play"],                    "unexpected argument 'play'"),
        ]
        usage = run(["--help"], "/").stdout
        for args, message in cases:
            with self.subTest(args=args):
                result = run(args, RUNTIME_DIR)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertEqual(result.stderr, f"korvalembitrus: {message}\n{usage}")

    def test_the_smallest_and_the_largest_scale_are_taken(self):
        # Without a display the start fails, and the run remembers the
        # window it was asked for: the scale taken from the command line.
        for value in ["1", "8"]:
            with self.subTest(scale=value):
                config = self.scratch()
                result = run(["--scale", value], RUNTIME_DIR, XDG_CONFIG_HOME=config)
                self.assertEqual(result.returncode, 255, result.stderr)
                self.assertEqual(result.stdout, NO_DISPLAY_MESSAGE)
                with open(os.path.join(config, "korvalembitrus", "settings.ini")) as settings:
                    self.assertIn(f"\nscale={value}\n", settings.read())


class DataDirectory(ScratchDirectory):
    def assert_start_fails(self, result, *looked_in, advice="--data-dir DIR"):
        self.assertEqual(result.returncode, 255, result.stderr)
        self.assertEqual(result.stdout, NO_DISPLAY_MESSAGE)
        line = result.stderr.splitlines()[-1]
        self.assertTrue(line.startswith(f"korvalembitrus: {DRIVER_FILE}: not found (looked in "), line)
        for place in looked_in:
            self.assertIn(place, line)
        self.assertTrue(line.endswith(advice), line)

    def test_a_working_directory_with_any_of_the_files_is_read_alone(self):
        # Pictures of one's own, and no driver: the start fails there,
        # although the program's own files are at hand; the line names what
        # it found and the way to the installed set.
        cases = [
            # files in the working directory                    as the line names them
            (["seal.bmp"],                                       "seal.bmp"),
            (["seal.bmp", "tiger.bmp", "deer.bmp", "moose.bmp", "wseal.bmp"],
             "wseal.bmp, moose.bmp, tiger.bmp and 2 other files"),
        ]
        for files, named in cases:
            with self.subTest(files=files):
                working = self.scratch()
                for file in files:
                    shutil.copy(os.path.join(RUNTIME_DIR, file), working)
                self.assert_start_fails(
                    run([], working),
                    f"the working directory {working}, which holds some of the game's files: "
                    f"{named})",
                    advice="to play with the installed set, start the game in another "
                           f"directory or with --data-dir {RUNTIME_DIR}")

    def test_a_program_without_files_beside_it_names_every_place_it_looked(self):
        install = self.scratch()
        os.mkdir(os.path.join(install, "games"))
        program = shutil.copy(GAME, os.path.join(install, "games"))
        working = self.scratch()
        result = subprocess.run([program], cwd=working, capture_output=True, text=True,
                                env={"PATH": os.environ["PATH"]}, timeout=10)
        self.assert_start_fails(result, f"the working directory {working}",
                                f"{install}/share/games/korvalembitrus",
                                f"{install}/games)")

    def test_the_named_directory_is_the_only_one_read(self):
        # The working directory holds every file, but the named one is used.
        named = self.scratch()
        self.assert_start_fails(run(["--data-dir", named], RUNTIME_DIR),
                                f"{named}, named by --data-dir")


def settled(window):
    """The window once two screenshots 0.2 s apart agree."""
    shot = window.screenshot()
    for _ in range(50):
        time.sleep(0.2)
        again = window.screenshot()
        if (again.width, again.height, again.pixels()) == (shot.width, shot.height,
                                                            shot.pixels()):
            return shot
        shot = again
    raise AssertionError("the window did not settle")


def window_hints(window):
    hints = window.xwindow.get_wm_normal_hints()
    return hints.min_width, hints.min_height


def icon_of(window):
    """The window's icon as _NET_WM_ICON holds it: width, height, ARGB pixels."""
    x = window.server.x
    values = window.xwindow.get_full_property(x.intern_atom("_NET_WM_ICON"), 0).value
    return values[0], values[1], list(values[2:2 + values[0] * values[1]])


def cursor_pixels(server):
    """The pixels of the pointer as it is drawn now (XFixes)."""
    return server.x.xfixes_get_cursor_image(server.x.screen().root).cursor_image


class Window(ScratchDirectory):
    def start(self, server, *args, cwd=None):
        game = Program(server, [GAME, *args], cwd=cwd or self.scratch())
        self.addCleanup(game.kill)
        return game, game.window()

    def test_from_any_directory_the_game_finds_its_files_beside_itself(self):
        with XServer() as server:
            for args in [[], ["--data-dir", RUNTIME_DIR]]:
                with self.subTest(args=args):
                    game, window = self.start(server, *args)
                    window.wait_for(shows_title, what="the title")
                    window.keys("Escape")
                    self.assertEqual(game.wait_exit(), 1)

    def test_the_window_has_the_icon_and_a_minimum_size_and_scale_sets_its_size(self):
        with XServer(1920, 1080) as server:
            game, window = self.start(server, "--scale", "1")
            shot = window.wait_for(lambda image: (image.width, image.height) == (SCREEN_W, SCREEN_H)
                                   and shows_title(image), what="the title at 1 x")
            self.assertEqual(window_hints(window), (SCREEN_W, SCREEN_H))
            width, height, pixels = icon_of(window)
            self.assertEqual((width, height), (64, 64))
            alpha = [p >> 24 for p in pixels]
            self.assertEqual(alpha[0], 0)  # a transparent corner
            self.assertGreater(alpha.count(255), 64 * 64 // 8)  # and a drawing
            shot.save_png(os.path.join(SHOTS, "title-scale-1.png"))
            window.keys("Escape")
            self.assertEqual(game.wait_exit(), 1)

    def test_fullscreen_fills_the_height_or_shows_whole_multiples_with_scale(self):
        cases = [
            # arguments                           fill   scale  left  top
            (["--fullscreen"],                    True,  1.6,   171,  0),
            (["--fullscreen", "--scale", "1"],    False, 1,     363,  144),
            (["--fullscreen", "--scale", "3"],    False, 1,     363,  144),
        ]
        with XServer(1366, 768, window_manager=True) as server:
            server.x.xfixes_query_version()
            for args, fill, scale, left, top in cases:
                with self.subTest(args=args):
                    game, window = self.start(server, *args)
                    shot = window.wait_for(
                        lambda image: (image.width, image.height) == (1366, 768)
                        and shows_title_letterboxed(image, fill), what="the title fullscreen")
                    shot.save_png(os.path.join(SHOTS, f"title-{'-'.join(args)}.png"))
                    view = ScreenView(shot, fill)
                    self.assertEqual((view.scale, view.left, view.top), (scale, left, top))
                    self.assertEqual(set(cursor_pixels(server)), {0}, "the pointer is hidden")
                    window.keys("Escape")
                    self.assertEqual(game.wait_exit(), 1)

    def test_in_fullscreen_what_each_present_changes_adds_up_to_the_whole_picture(self):
        # Smooth scaling mixes neighbouring pixels; a present that draws only
        # what changed must mix them as a whole redraw does.
        with XServer(1366, 768, window_manager=True) as server:
            game, window = self.start(server, "--fullscreen")
            full = lambda condition: lambda image: image.width == 1366 and condition(image, True)
            window.wait_for(full(shows_title), what="the title")
            window.keys("space")
            window.wait_for(full(shows_instructions), what="the instructions")
            window.keys("space")
            window.wait_for(full(shows_play_field), what="the play field")
            window.keys(*["Right"] * 7, *["Down"] * 3)
            after_moves = settled(window)
            after_moves.save_png(os.path.join(SHOTS, "play-field-fullscreen.png"))
            window.keys("alt+Return")
            window.wait_for(lambda image: image.width < 1366, what="a window")
            window.keys("alt+Return")
            window.wait_for(lambda image: image.width == 1366, what="fullscreen again")
            self.assertEqual(after_moves.pixels(), settled(window).pixels())
            window.keys("Escape")
            self.assertEqual(game.wait_exit(), 1)

    def test_the_pointer_shows_again_in_a_window(self):
        with XServer(1366, 768, window_manager=True) as server:
            server.x.xfixes_query_version()
            game, window = self.start(server, "--fullscreen")
            window.wait_for(lambda image: image.width == 1366, what="fullscreen")
            window.keys("alt+Return")
            window.wait_for(lambda image: image.width < 1366, what="a window again")
            server.xdotool("mousemove", "--window", str(window.id), "100", "100")
            deadline = time.monotonic() + 5
            while set(cursor_pixels(server)) == {0} and time.monotonic() < deadline:
                time.sleep(0.02)
            self.assertNotEqual(set(cursor_pixels(server)), {0})
            window.keys("Escape")
            self.assertEqual(game.wait_exit(), 1)


if __name__ == "__main__":
    unittest.main()
