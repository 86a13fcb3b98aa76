"""The game in its window uses no CPU while it waits: at the title, on the
play field and through a picture's pause with arrow keys queued. Each wait is
watched for a while through the game's own CPU counters in /proc; a busy wait
would spend the whole time, the bound allows a few scheduler ticks."""

import os
import time

from game_tables import desktop_for_whole_window
from test_game_window import shows_instructions, shows_play_field, shows_title
from test_playthrough import ANIMALS, Screen, picture_screen, placement_keys
from xsession import GameTestCase

TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
MAX_TICKS = 5  # over two seconds; a busy wait takes 200


def cpu_ticks(pid):
    """User and system time of the process so far, in scheduler ticks."""
    with open(f"/proc/{pid}/stat", encoding="ascii") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


class IdleWaits(GameTestCase):
    # The default window there is the screen at 1x: each screen pixel read
    # back as it is.
    DESKTOP = desktop_for_whole_window(1)

    def ticks_over(self, seconds):
        before = cpu_ticks(self.game.process.pid)
        time.sleep(seconds)
        return cpu_ticks(self.game.process.pid) - before

    def assert_idle(self, where, seconds=2.0):
        ticks = self.ticks_over(seconds)
        print(f"{ticks} ticks in {seconds} s {where}")
        self.assertLessEqual(ticks * 2.0 / seconds, MAX_TICKS,
                             f"{ticks} ticks of CPU in {seconds} s waiting {where}")

    def test_waiting_at_the_title_on_the_field_and_through_a_picture(self):
        self.window.wait_for(shows_title, what="the title")
        self.assert_idle("at the title")
        self.window.keys("space")
        self.window.wait_for(shows_instructions, what="the first instructions")
        self.window.keys("space")
        self.window.wait_for(shows_play_field, what="the play field")
        self.assert_idle("on the play field")
        # Home, then arrows pressed while the picture is shown.
        caribou = ANIMALS[0]
        self.window.press_keys(placement_keys(caribou)[1] + ["Right", "Right", "Down"])
        picture = picture_screen(caribou)
        self.window.wait_for(lambda image: Screen(image).values == picture, what="the picture")
        self.assert_idle("through the picture's pause", seconds=1.0)
        self.window.keys("Escape")
        self.assertEqual(self.game.wait_exit(), 1, self.game.output())
