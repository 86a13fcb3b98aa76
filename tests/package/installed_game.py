"""An installed game, started as a player starts it: from an empty directory,
with nothing but the program's path. It must show the title and end with
status 1 on ESC; --help and --version must print and end with status 0.

usage: AK_SCREENSHOTS=DIR installed_game.py PROGRAM
"""

import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "window"))
from test_game_window import shows_title  # noqa: E402
from xsession import Program, XServer  # noqa: E402

PROGRAM = sys.argv.pop(1)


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


if __name__ == "__main__":
    unittest.main(verbosity=2)
