"""An installed game, started as a player starts it: from an empty directory,
with nothing but the program's path. It must show the title and end with
status 1 on ESC; --help and --version must print and end with status 0.
With the installed desktop entry: its command, run in a home directory that
holds a stray picture of the game's, shows the title; the program started
from a terminal there fails with 255 and a line that names the picture and
the way out.

usage: AK_SCREENSHOTS=DIR installed_game.py PROGRAM [DESKTOP_ENTRY]
"""

import configparser
import os
import pty
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "window"))
from test_game_window import shows_title  # noqa: E402
from xsession import Program, XServer  # noqa: E402

PROGRAM = sys.argv.pop(1)
DESKTOP_ENTRY = sys.argv.pop(1) if len(sys.argv) > 1 else None


def stray_picture_home(test):
    """A home directory that holds a seal.bmp saved from somewhere, as the
    menu's start and a terminal's find it."""
    home = tempfile.mkdtemp(prefix="ak-home-")
    test.addCleanup(shutil.rmtree, home)
    data = os.path.join(os.path.dirname(os.path.dirname(PROGRAM)), "share", "games",
                        "korvalembitrus")
    shutil.copy(os.path.join(data, "seal.bmp"), home)
    return home


class InstalledGame(unittest.TestCase):
    def test_started_from_an_empty_directory_it_shows_the_title(self):
        with tempfile.TemporaryDirectory() as empty, XServer() as server:
            game = Program(server, [PROGRAM], cwd=empty)
            self.addCleanup(game.kill)
            window = game.window()
            shot = window.wait_for(shows_title, what="the title")
            shot.save_png(os.path.join(os.environ["AK_SCREENSHOTS"], "installed-title.png"))
            window.keys("Escape")
            self.assertEqual(game.wait_exit(), 1, game.output())

    def test_help_and_version_print_and_exit_0(self):
        for option, start in [("--help", "Usage: korvalembitrus"), ("--version", "korvalembitrus ")]:
            with self.subTest(option):
                result = subprocess.run([PROGRAM, option], capture_output=True, text=True,
                                        timeout=10)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertTrue(result.stdout.startswith(start), result.stdout)

    @unittest.skipUnless(DESKTOP_ENTRY, "no desktop entry installed")
    def test_the_menu_entry_starts_on_the_installed_data_whatever_the_home_holds(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.read(DESKTOP_ENTRY)
        for section in ["Desktop Entry", "Desktop Action fullscreen"]:
            with self.subTest(section), XServer() as server:
                command = shlex.split(entry[section]["Exec"])
                self.assertEqual(shutil.which(command[0], path="/usr/games"), PROGRAM)
                game = Program(server, [PROGRAM, *command[1:]], cwd=stray_picture_home(self))
                self.addCleanup(game.kill)
                window = game.window()
                window.wait_for(shows_title if section == "Desktop Entry" else
                                lambda image: image.width == 1920 and shows_title(image, True),
                                what="the title")
                window.keys("Escape")
                self.assertEqual(game.wait_exit(), 1, game.output())

    @unittest.skipUnless(DESKTOP_ENTRY, "no desktop entry installed")
    def test_from_a_terminal_in_that_home_the_start_fails_and_says_why(self):
        controller, terminal = pty.openpty()
        self.addCleanup(os.close, controller)
        with XServer() as server:
            process = subprocess.Popen([PROGRAM], cwd=stray_picture_home(self), env=server.env(),
                                       stdout=subprocess.DEVNULL, stderr=terminal)
            os.close(terminal)
            self.assertEqual(process.wait(timeout=10), 255)
        line = os.read(controller, 4096).decode().strip().splitlines()[-1]
        self.assertIn("seal.bmp", line)
        self.assertIn("--data-dir /usr/share/games/korvalembitrus", line)


if __name__ == "__main__":
    unittest.main(verbosity=2)
