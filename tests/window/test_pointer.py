"""The mouse in the real window, through XTEST: clicks pass the title and the
instruction pages, and the silhouette dragged with the button held goes home
by the game's own steps (the caribou's picture follows); a click during play
beside the silhouette does nothing."""

import os
import time
import unittest

from game_tables import SPACES
from test_game_window import SILHOUETTE, shows_instructions, shows_play_field, shows_title
from xsession import SCREEN_H, SCREEN_W, GameTestCase, ScreenView

SHOTS = os.environ["AK_SCREENSHOTS"]
CARIBOU = tuple(SPACES[0]["rectangle"][:2])  # its space's corner: its landing window
GRIP = 20  # where the pointer takes the silhouette, from its corner


class PointerInTheWindow(GameTestCase):
    def move_to(self, view, x, y):
        """The pointer over screen pixel (x, y) of the game."""
        self.server.xdotool("mousemove", "--window", str(self.window.id),
                            str(view.left + int((x + 0.5) * view.scale)),
                            str(view.top + int((y + 0.5) * view.scale)))

    def click(self, view, x=SCREEN_W // 2, y=SCREEN_H // 2):
        self.move_to(view, x, y)
        self.server.xdotool("click", "1")

    def test_clicks_pass_the_pages_and_a_drag_brings_the_caribou_home(self):
        view = ScreenView(self.window.wait_for(shows_title, what="the title"))
        self.click(view)
        self.window.wait_for(shows_instructions, what="the first instructions after a click")
        self.click(view)
        field = self.window.wait_for(shows_play_field, what="the play field after a click")
        # A click beside the silhouette: no key, the field stays as it is.
        self.click(view, 600, 10)
        time.sleep(0.3)
        self.assertEqual(ScreenView(self.window.screenshot()).pixels(), ScreenView(field).pixels())
        left, top = SILHOUETTE[:2]
        self.move_to(view, left + GRIP, top + GRIP)
        self.server.xdotool("mousedown", "1")
        target = (CARIBOU[0] + 2 + GRIP, CARIBOU[1] + 2 + GRIP)
        moves = 20
        for i in range(1, moves + 1):
            self.move_to(view, left + GRIP + (target[0] - left - GRIP) * i // moves,
                         top + GRIP + (target[1] - top - GRIP) * i // moves)
            time.sleep(0.05)
            if i == moves // 2:
                self.window.screenshot().save_png(os.path.join(SHOTS, "pointer-drag.png"))

        def shows_picture(image):
            screen = ScreenView(image)
            return (not shows_play_field(image)
                    and len(screen.colours(150, 100, 490, 380)) > 2)

        picture = self.window.wait_for(shows_picture, timeout=10,
                                       what="the caribou's picture after the drag",
                                       save_last_to=os.path.join(SHOTS, "pointer-drag-last.png"))
        picture.save_png(os.path.join(SHOTS, "pointer-drag-landed.png"))
        self.server.xdotool("mouseup", "1")
        self.window.keys("Escape")
        self.assertEqual(self.game.wait_exit(), 1)


if __name__ == "__main__":
    unittest.main()
