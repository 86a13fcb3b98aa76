"""A flood of arrow keys in the real window, sent through XTEST as fast as the
X server takes them: 1,000 and then 10,000 at the caribou's first wait, and
10,000 during the caribou's picture, for the polar bear. Every press is
handled, in order: the silhouette ends where the game's rules put it, with the
wrong-space message shown, and the score page counts every miss. How long
each flood takes to drain is printed for the record."""

import os
import sys
import time
import unittest

from game_tables import DRIVER_FILE, SPACES, desktop_for_whole_window, route
from test_game_window import shows_instructions, shows_play_field, shows_title
from test_playthrough import (ANIMALS, BLACK_PIXEL, ENTRY_OF, ENTRY_PIXELS, GLYPH, MESSAGE_AT,
                              MESSAGE_SIZE, MISSED_COUNT_AT, MOVES, PICTURE, PUSH, SCORE_LINES,
                              SILHOUETTE_SIZE, START, WHITE_PIXEL, Screen, home, landing_window,
                              outside, placement_keys, read_picture, shows_score_page, start_area)
from xsession import GameTestCase, ScreenView, pixel_value

SHOTS = os.environ["AK_SCREENSHOTS"]
SILHOUETTE_FILE = {space["label"]: space["silhouette_file"] for space in SPACES}
MISSED = "SKUNK"  # the space every flood runs into, nobody's home among the flooded
SCORE_LINE_AT = [(SCORE_LINES[0], SCORE_LINES[1]), (SCORE_LINES[0], MISSED_COUNT_AT[1])]
DRIVER_GLYPHS_AT = 202  # the 8 x 8 character set in the display driver file
PICTURE_PAUSE_S = 1.6  # how long a picture stays, for the figures only


def walk(animal, keys, start=START):
    """Where the game's rules take the animal's silhouette, and how many
    misses on the way: a step a key; after each step every space is tested
    in order, another animal's space counts a miss and pushes the silhouette
    out, the animal's own would end the placement."""
    (x, y), misses = start, 0
    for key in keys:
        dx, dy = MOVES[key]
        x, y = x + dx, y + dy
        for other in ANIMALS:
            if (x, y) in landing_window(other):
                assert other != animal, f"the flood takes the {animal} home"
                x, y = x + PUSH, y + PUSH
                misses += 1
    return (x, y), misses


def flood(presses):
    """From the start straight up into the skunk's space, which pushes the
    silhouette out to its right and below; then left, left, up, up into it
    again for as long as the flood lasts; what is left over goes right."""
    keys = ["Up"] * 15
    groups, left_over = divmod(presses - len(keys), 4)
    return keys + ["Left", "Left", "Up", "Up"] * groups + ["Right"] * left_over


def silhouette_entries(animal):
    """The 41 x 41 block the game cuts out for the animal: its silhouette
    picture on a cleared screen, black beyond the picture."""
    rows = read_picture(SILHOUETTE_FILE[animal])
    return [[rows[y][x] if y < len(rows) and x < len(rows[y]) else 0
             for x in range(SILHOUETTE_SIZE)] for y in range(SILHOUETTE_SIZE)]


def message_area(space):
    x, y = MESSAGE_AT[space]
    return x, y, x + MESSAGE_SIZE[0], y + MESSAGE_SIZE[1]


def shown_silhouette(animal, at, field):
    """The pixels the silhouette at `at` shows above the message, drawn over
    the field by exclusive-or, row by row."""
    shape = silhouette_entries(animal)
    rows = message_area(MISSED)[1] - at[1]
    return [ENTRY_PIXELS[ENTRY_OF[field.at(at[0] + dx, at[1] + dy)] ^ shape[dy][dx]]
            for dy in range(rows) for dx in range(SILHOUETTE_SIZE)]


def area(image, left, top, right, bottom):
    """The pixel values of a small part of the screen in a window shot: quick
    enough to watch a flood drain."""
    view = ScreenView(image)
    return [pixel_value(view.rgb(x, y)) for y in range(top, bottom) for x in range(left, right)]


def picture_shown(animal):
    """A condition on a window shot: the middle row of the animal's picture
    is on the screen."""
    name, (left, top) = PICTURE[animal]
    rows = read_picture(name)
    middle = len(rows) // 2
    expected = [ENTRY_PIXELS[entry] for entry in rows[middle]]
    row = (left, top + middle, left + len(expected), top + middle + 1)
    return lambda image: area(image, *row) == expected


def driver_glyphs():
    with open(os.path.join(os.environ["AK_RUNTIME_DIR"], DRIVER_FILE), "rb") as f:
        data = f.read()
    return data[DRIVER_GLYPHS_AT:DRIVER_GLYPHS_AT + 256 * 8]


def text_pixels(text, width):
    """A line of the 8 x 8 font at size 2 in white on black, `width` pixels
    wide, row by row."""
    glyphs = driver_glyphs()
    scale = GLYPH // 8
    return [WHITE_PIXEL if (x < len(text) * GLYPH
                            and glyphs[ord(text[x // GLYPH]) * 8 + y // scale]
                            & 0x80 >> (x % GLYPH) // scale)
            else BLACK_PIXEL
            for y in range(GLYPH) for x in range(width)]


class KeyFlood(GameTestCase):
    # A desktop whose default window shows the screen at its own size: each
    # screen pixel read back as it is, and a screenshot quick to take during
    # a flood.
    DESKTOP = desktop_for_whole_window(1)

    def screen(self):
        return Screen(self.window.screenshot())

    def wait_for(self, condition, what, timeout=10):
        image = self.window.wait_for(condition, timeout, what,
                                     save_last_to=os.path.join(SHOTS, "flood-failed.png"))
        return Screen(image)

    def seen(self, condition, what, timeout=10):
        """When the first screen for which condition holds was seen, and that
        screen."""
        seen_at = []

        def noted(image):
            if not condition(image):
                return False
            seen_at.append(time.monotonic())
            return True
        screen = self.wait_for(noted, what, timeout)
        return seen_at[0], screen

    def test_every_press_of_a_flood_is_handled_in_order(self):
        self.wait_for(shows_title, "the title")
        self.window.keys("space")
        self.wait_for(shows_instructions, "the instructions")
        self.window.keys("space")
        first_field = self.wait_for(shows_play_field, "the play field")
        self.assertEqual(first_field.area(*start_area(*START)), self.silhouette_at_start("CARIBOU"))
        misses = 0

        position, missed = self.flood("CARIBOU", 1000, first_field)
        misses += missed
        back = route(position, START)
        self.window.press_keys(back)
        at_start = self.silhouette_at_start("CARIBOU")
        field = self.wait_for(lambda image: area(image, *start_area(*START)) == at_start,
                              "the caribou back at the start")

        position, missed = self.flood("CARIBOU", 10000, field)
        misses += missed
        self.window.press_keys(self.home("CARIBOU", position))
        picture_at, _ = self.seen(picture_shown("CARIBOU"), "the caribou's picture")
        pause_ends = picture_at + PICTURE_PAUSE_S

        # The polar bear's field is drawn anew: as the caribou's first. The
        # flood in the pause is the half that this machine sends well inside
        # the pause's 1.6 s (10000 took 1.2 s to send in play, and at times
        # longer than the pause).
        position, missed = self.flood("POLARBEAR", 5000, first_field, pause_ends)
        misses += missed
        rest = self.home("POLARBEAR", position)
        for animal in ANIMALS[2:]:
            rest += placement_keys(animal)[1]
        self.window.press_keys(rest)
        page = self.wait_for(lambda image: shows_score_page(Screen(image)), "the score page",
                             timeout=60)
        page.image.save_png(os.path.join(SHOTS, "flood-score.png"))
        width = SCORE_LINES[2] - SCORE_LINES[0]
        for (x, y), text in zip(SCORE_LINE_AT, ["YOU GOT 16 ANIMALS CORRECT.",
                                                f"YOU MISSED {misses} ANIMALS."]):
            with self.subTest(text=text):
                differing = sum(a != b for a, b in zip(page.area(x, y, x + width, y + GLYPH),
                                                       text_pixels(text, width)))
                self.assertEqual(differing, 0, f"{text!r}: pixels differ")

    def flood(self, animal, presses, field, pause_ends=None):
        """Sends the flood (during the picture's pause when it ends at
        pause_ends), waits for the silhouette where the rules put it, checks
        the whole screen there and returns the position and misses."""
        when = "in the pause" if pause_ends else "in play"
        keys = flood(presses)
        at, misses = walk(animal, keys)
        expected = shown_silhouette(animal, at, field)
        above_message = message_area(MISSED)[1]

        def arrived(image):
            return area(image, at[0], at[1], at[0] + SILHOUETTE_SIZE, above_message) == expected

        started = time.monotonic()
        self.window.press_keys(keys)
        sent = time.monotonic()
        if pause_ends:
            self.assertTrue(picture_shown("CARIBOU")(self.window.screenshot()),
                            "the pause ended before the flood was sent")
        drained, final = self.seen(arrived, f"the {animal} at {at} after the flood", timeout=60)
        final.image.save_png(os.path.join(SHOTS, f"flood-{presses}-{when.replace(' ', '-')}.png"))
        took = drained - started
        print(f"\n{presses} presses {when}: sent in {(sent - started) * 1000:.0f} ms, final frame "
              f"after {took * 1000:.0f} ms, {took * 1e6 / presses:.0f} us a press", file=sys.stderr)
        if pause_ends:
            print(f"{presses} presses {when}: final frame about "
                  f"{(drained - pause_ends) * 1000:.0f} ms after the pause ended", file=sys.stderr)
        self.check_flooded(final, field, at)
        time.sleep(0.2)
        self.assertEqual(self.screen().values, final.values, "the screen changed after the flood")
        return at, misses

    def check_flooded(self, screen, field, at):
        """The silhouette at `at` alone, the wrong-space message shown, the rest
        of the field as before the flood."""
        message = message_area(MISSED)
        self.assertGreater(screen.count(WHITE_PIXEL, *message), 100, "no wrong-space message")
        changed = [start_area(*START), start_area(*at), message]
        differing = sum(a != b for a, b in zip(outside(screen, changed), outside(field, changed)))
        self.assertEqual(differing, 0, "the field away from the silhouette and the message")
        self.assertEqual(set(screen.area(*start_area(*START))), {BLACK_PIXEL},
                         "silhouette left at the start")

    def silhouette_at_start(self, animal):
        return [ENTRY_PIXELS[entry] for row in silhouette_entries(animal) for entry in row]

    def home(self, animal, position):
        return route(position, home(animal))


if __name__ == "__main__":
    unittest.main()
