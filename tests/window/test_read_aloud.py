"""--read-aloud on the desktop where no speech-dispatcher runs: one line says
so, the game plays on as ever, and the choice is remembered until
--no-read-aloud."""

import os
import shutil
import tempfile
import time
import unittest

from test_game_window import shows_instructions, shows_title
from xsession import Program, XServer

LINE = "korvalembitrus: read aloud is off: speech-dispatcher is not running"


class ReadAloudWithoutTheServer(unittest.TestCase):
    def start(self, server, *args):
        # No session bus and no runtime directory: nothing that would find or
        # start a speech server for us.
        game = Program(server, [os.environ["AK_GAME"], *args], cwd=os.environ["AK_RUNTIME_DIR"],
                       XDG_CONFIG_HOME=self.config, XDG_RUNTIME_DIR=self.config,
                       SPEECHD_ADDRESS="unix_socket:" + os.path.join(self.config, "none"))
        self.addCleanup(game.kill)
        return game

    def setUp(self):
        self.config = tempfile.mkdtemp(prefix="ak-read-aloud-")
        self.addCleanup(shutil.rmtree, self.config)

    def settings(self):
        with open(os.path.join(self.config, "korvalembitrus", "settings.ini")) as file:
            return file.read()

    def test_one_line_then_the_game_as_ever_and_the_choice_is_kept(self):
        with XServer() as server:
            game = self.start(server, "--read-aloud")
            window = game.window()
            window.wait_for(shows_title, what="the title")
            started = time.monotonic()
            window.keys("space")
            window.wait_for(shows_instructions, what="the first instructions")
            self.assertLess(time.monotonic() - started, 2, "a key took long with read aloud on")
            window.keys("Escape")
            self.assertEqual(game.wait_exit(), 1)
            lines = game.stderr.splitlines()
            self.assertEqual(len(lines), 1, game.output())
            self.assertTrue(lines[0].startswith(LINE), game.output())
            self.assertIn("read_aloud=true", self.settings())

            game = self.start(server, "--no-read-aloud")
            game.window().wait_for(shows_title, what="the title")
            game.window().keys("Escape")
            self.assertEqual(game.wait_exit(), 1)
            self.assertEqual(game.stderr, "")
            self.assertIn("read_aloud=false", self.settings())


if __name__ == "__main__":
    unittest.main()
