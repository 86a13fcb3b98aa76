"""The game in its real window, started in a directory that the artwork
command made from a user's pictures: the first placement shows the user's
caribou silhouette, and landing it shows the user's caribou picture."""

import os
import subprocess
import sys
import tempfile
import unittest

from test_game_window import shows_instructions, shows_title
from test_playthrough import (ANIMALS, ENTRY_PIXELS, START, Screen, picture_screen, placement_keys,
                              read_picture, shows_field_at_start)
from xsession import Program, XServer

SHOTS = os.environ["AK_SCREENSHOTS"]
HERE = os.path.dirname(os.path.abspath(__file__))


class UserArtworkInTheGame(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        pictures = os.path.join(scratch.name, "pictures")
        self.out = os.path.join(scratch.name, "out")
        os.mkdir(pictures)
        subprocess.run([sys.executable, os.path.join(HERE, "make_fixtures.py"), "good", pictures],
                       check=True)
        subprocess.run([os.environ["AK_USER_ART"], pictures, self.out], check=True,
                       capture_output=True)
        # The test's pictures are read from where the game runs.
        os.environ["AK_RUNTIME_DIR"] = self.out

        self.server = XServer(1920, 1080).__enter__()
        self.addCleanup(self.server.__exit__)
        self.game = Program(self.server, [os.environ["AK_GAME"]], cwd=self.out)
        self.addCleanup(self.game.kill)
        self.window = self.game.window()

    def shot(self, condition, what, name):
        image = self.window.wait_for(lambda image: condition(Screen(image)), 30, what,
                                     save_last_to=os.path.join(SHOTS, "user-art-failed.png"))
        image.save_png(os.path.join(SHOTS, f"user-art-{name}.png"))
        return Screen(image)

    def test_the_users_caribou_is_placed_and_shown(self):
        self.shot(lambda s: shows_title(s.image), "the title", "title")
        self.window.keys("space")
        self.shot(lambda s: shows_instructions(s.image), "the instructions", "instructions")
        self.window.keys("space")
        field = self.shot(shows_field_at_start, "the play field", "field")
        silhouette = read_picture("wcaribou.bmp")
        for y, row in enumerate(silhouette):
            for x, entry in enumerate(row):
                self.assertEqual(field.at(START[0] + x, START[1] + y), ENTRY_PIXELS[entry],
                                 f"the user's silhouette at {(x, y)}")

        self.window.keys(*placement_keys(ANIMALS[0])[1], delay_ms=10)
        expected = picture_screen(ANIMALS[0])
        self.shot(lambda s: s.values == expected, "the user's caribou picture", "picture")


if __name__ == "__main__":
    unittest.main()
