"""One whole run of the game in its real window: the title, both games played
through with the arrow keys (one miss in each), the score pages, the closing
prompt and the exit, with screenshots of every kind of screen on the way."""

import collections
import os
import time
import unittest

import PIL.Image

from test_game_window import (BLACK, SILHOUETTE, STEP, WHITE, YELLOW, shows_instructions,
                              shows_title)
from game_tables import EGA_RGB, PROGRAM_PALETTE, SPACES, route
from xsession import SCREEN_H, SCREEN_W, GameTestCase, ScreenView, pixel_value

SHOTS = os.environ["AK_SCREENSHOTS"]
KEY_DELAY_MS = 10

# The colours of entries 0 to 15 from the end of the title on.
ENTRY_PIXELS = [pixel_value(EGA_RGB[value]) for value in PROGRAM_PALETTE]
ENTRY_OF = {pixel: entry for entry, pixel in enumerate(ENTRY_PIXELS)}
BLACK_PIXEL, WHITE_PIXEL, YELLOW_PIXEL = (pixel_value(c) for c in (BLACK, WHITE, YELLOW))

# The animals by their labels, in the order a game presents them; the landing
# window of a space is the silhouette positions within one step right and
# down of its top-left corner.
ANIMALS = [space["label"] for space in SPACES]
RECTANGLE = {space["label"]: tuple(space["rectangle"]) for space in SPACES}
PICTURE = {space["label"]: (space["picture_file"], tuple(space["picture_at"])) for space in SPACES}
MESSAGE_AT = {space["label"]: tuple(space["message_at"]) for space in SPACES}

START = SILHOUETTE[:2]
SILHOUETTE_SIZE = SILHOUETTE[2] - SILHOUETTE[0]
PUSH = 10  # in x and in y, out of a wrong space
MOVES = {"Right": (STEP, 0), "Left": (-STEP, 0), "Down": (0, STEP), "Up": (0, -STEP)}

# A step into another animal's space during a placement: the space, the
# position stepped into (from the space's top-left corner) and the key of
# that step.
Miss = collections.namedtuple("Miss", "space offset key")
FIRST_GAME_MISSES = {"CARIBOU": Miss("POLARBEAR", (0, 0), "Right")}
SECOND_GAME_MISSES = {"SEAL": Miss("SKUNK", (0, STEP), "Up")}
MESSAGE_SIZE = (160, 16)  # "NO. This is POLAR BEAR's space." in the small font


def entry_of(miss):
    left, top = RECTANGLE[miss.space][:2]
    return left + miss.offset[0], top + miss.offset[1]


def message_area(miss):
    x, y = MESSAGE_AT[miss.space]
    return x, y, x + MESSAGE_SIZE[0], y + MESSAGE_SIZE[1]

HINT_AREA = (350, 460, 500, SCREEN_H)  # "Press ESC to QUIT."
PROMPT_AREA = (230, 460, SCREEN_W, SCREEN_H)
SCORE_LINES = (100, 200, 540, 234)
GLYPH = 16  # the 8 x 8 font at size 2
CORRECT_COUNT_AT = (100 + 8 * GLYPH, 200)  # "YOU GOT 16 ..."
MISSED_COUNT_AT = (100 + 11 * GLYPH, 218)  # "YOU MISSED 1 ..."


def landing_window(animal):
    left, top = RECTANGLE[animal][:2]
    return {(left + dx, top + dy) for dx in (0, STEP) for dy in (0, STEP)}


def home(animal):
    """Where a route into the animal's own space ends: its top-left corner."""
    return RECTANGLE[animal][:2]


def placement_keys(animal, miss=None):
    """The keys that bring the silhouette from the start into the animal's own
    space, touching no other space but the one of the miss: the keys up to
    and including the step into that space, and the keys after it."""
    if miss is None:
        return [], route(START, home(animal))
    entry = entry_of(miss)
    assert entry in landing_window(miss.space)
    dx, dy = MOVES[miss.key]
    before_entry = (entry[0] - dx, entry[1] - dy)
    to_miss = route(START, before_entry) + [miss.key]
    pushed = (entry[0] + PUSH, entry[1] + PUSH)
    return to_miss, route(pushed, home(animal))


class Screen:
    """The 640 x 480 screen as a window shot shows it, as X pixel values."""

    def __init__(self, image):
        self.image = image
        self.values = ScreenView(image).pixels()

    def at(self, x, y):
        return self.values[y * SCREEN_W + x]

    def area(self, left, top, right, bottom):
        """The values of a rectangle (right, bottom excluded), row by row."""
        return [v for y in range(top, bottom)
                for v in self.values[y * SCREEN_W + left:y * SCREEN_W + right]]

    def count(self, value, left, top, right, bottom):
        return self.area(left, top, right, bottom).count(value)


def outline(rectangle):
    left, top, right, bottom = rectangle
    return ([(x, y) for x in range(left, right + 1) for y in (top, bottom)]
            + [(x, y) for y in range(top, bottom + 1) for x in (left, right)])


def covered(rectangle):
    """The area a rectangle's outline encloses, outline included."""
    left, top, right, bottom = rectangle
    return left, top, right + 1, bottom + 1


def interior(rectangle):
    left, top, right, bottom = rectangle
    return left + 1, top + 1, right, bottom


def start_area(x, y):
    return x, y, x + SILHOUETTE_SIZE, y + SILHOUETTE_SIZE


def shows_field_at_start(screen):
    """Every space's outline, and the silhouette where each placement starts
    (drawn after the field, in a place no rectangle touches)."""
    return (all(screen.at(x, y) == WHITE_PIXEL
                for animal in ANIMALS for x, y in outline(RECTANGLE[animal]))
            and screen.count(BLACK_PIXEL, *SILHOUETTE) < SILHOUETTE_SIZE ** 2)


def read_picture(name):
    """The colour entries of a 16-colour picture file, top row first."""
    with PIL.Image.open(os.path.join(os.environ["AK_RUNTIME_DIR"], name)) as image:
        assert image.mode == "P", f"{name} is not an indexed picture"
        pixels = list(image.getdata())
        width = image.width
    return [pixels[at:at + width] for at in range(0, len(pixels), width)]


def picture_screen(animal):
    """The whole screen while the animal's picture is shown: the picture at
    its place, black everywhere else."""
    name, (left, top) = PICTURE[animal]
    values = [BLACK_PIXEL] * (SCREEN_W * SCREEN_H)
    for y, row in enumerate(read_picture(name)):
        for x, entry in enumerate(row):
            if 0 <= left + x < SCREEN_W and 0 <= top + y < SCREEN_H:
                values[(top + y) * SCREEN_W + left + x] = ENTRY_PIXELS[entry]
    return values


def shows_score_page(screen):
    """The score lines and the prompt in white on a screen black everywhere
    else: the last animal's picture, still shown, may have as much white where
    the score lines go (a white rabbit does), but it is not the page."""
    areas = [SCORE_LINES, PROMPT_AREA]
    return (screen.count(WHITE_PIXEL, *SCORE_LINES) > 500
            and screen.count(WHITE_PIXEL, *PROMPT_AREA) > 100
            and all(set(screen.area(*area)) <= {BLACK_PIXEL, WHITE_PIXEL} for area in areas)
            and set(outside(screen, areas)) == {BLACK_PIXEL})


def shows_second_instructions(screen):
    # Five lines and "GOOD LUCK!" at y 260, where the first page has text all
    # the way down to y 332 and the score page none above y 200.
    return (screen.count(WHITE_PIXEL, 0, 100, SCREEN_W, 190) > 1000
            and screen.count(WHITE_PIXEL, 230, 260, 400, 276) > 50
            and screen.count(WHITE_PIXEL, 0, 290, SCREEN_W, 340) == 0)


# The X error of a request on the destroyed window, provoked at the end of
# the run (not under valgrind, which runs without it).
X_ERROR_PRELOAD = os.environ.get("AK_X_ERROR_PRELOAD")
X_ERROR_SENT = "x_error_preload: sent an event to the destroyed window\n"


class Playthrough(GameTestCase):
    GAME_ENV = {"LD_PRELOAD": X_ERROR_PRELOAD} if X_ERROR_PRELOAD else {}

    def keys(self, *names):
        self.window.keys(*names, delay_ms=KEY_DELAY_MS)

    def wait_for(self, condition, what, timeout=10):
        """The first screen for which condition(screen) holds."""
        image = self.window.wait_for(lambda image: condition(Screen(image)), timeout, what,
                                     save_last_to=os.path.join(SHOTS, "playthrough-failed.png"))
        return Screen(image)

    def shot(self, condition, what, name, timeout=10):
        """The first screen for which condition holds, saved as a PNG."""
        screen = self.wait_for(condition, what, timeout)
        screen.image.save_png(os.path.join(SHOTS, f"playthrough-{name}.png"))
        return screen

    def test_both_games_from_the_title_to_the_exit(self):
        self.shot(lambda s: shows_title(s.image), "the title", "title")
        self.keys("space")
        self.wait_for(lambda s: shows_instructions(s.image), "the first instructions")
        self.keys("space")
        self.play_first_game()
        first_score = self.shot(shows_score_page, "the first score page", "score-1", timeout=60)
        self.check_score_page(first_score)
        self.keys("space")
        self.wait_for(shows_second_instructions, "the second instructions")
        self.keys("space")
        self.assert_still_shown(shows_second_instructions, "the second instructions after a key")
        self.keys("space")
        self.play_second_game()
        second_score = self.shot(shows_score_page, "the second score page", "score-2", timeout=60)
        self.check_score_page(second_score)
        self.assert_same_pixels(second_score.values, first_score.values,
                                "the second score page against the first")
        self.keys("space")
        closing = self.shot(lambda s: s.count(YELLOW_PIXEL, *PROMPT_AREA) > 100,
                            "the closing prompt", "closing")
        self.check_closing_prompt(closing, second_score)
        self.keys("space")
        # The status the program chose, whatever the display said at the end.
        self.assertEqual(self.game.wait_exit(), 0, self.game.output())
        if X_ERROR_PRELOAD:
            self.assertEqual(self.game.stderr, X_ERROR_SENT)

    def play_first_game(self):
        field = self.shot(shows_field_at_start, "the first play field", "field-with-names")
        self.check_field(field, names=True)
        self.play_game(FIRST_GAME_MISSES, first_field=field)

    def play_second_game(self):
        field = self.shot(shows_field_at_start, "the second play field", "field-without-names")
        self.check_field(field, names=False)
        self.play_game(SECOND_GAME_MISSES)

    def play_game(self, misses, first_field=None):
        """Steers all sixteen animals home. Given the game's first field, the
        miss is checked against it, and the kangaroo's picture is checked."""
        for animal in ANIMALS:
            miss = misses.get(animal)
            to_miss, after = placement_keys(animal, miss)
            if miss:
                self.keys(*to_miss)
                if first_field:
                    self.check_miss(first_field, miss)
            self.keys(*after)
            if first_field and animal == "KANGAROO":
                self.check_picture(animal)

    def check_field(self, field, names):
        hint = collections.Counter(field.area(*HINT_AREA))
        self.assertEqual(set(hint), {BLACK_PIXEL, YELLOW_PIXEL})
        self.assertGreater(hint[YELLOW_PIXEL], 100)
        for animal in ANIMALS:
            with self.subTest(animal=animal):
                inside = field.area(*interior(RECTANGLE[animal]))
                if names:
                    self.assertGreater(inside.count(WHITE_PIXEL), 20, "no label")
                else:
                    self.assertEqual(set(inside), {BLACK_PIXEL}, "something inside")
        drawn = [covered(RECTANGLE[animal]) for animal in ANIMALS] + [HINT_AREA, SILHOUETTE]
        self.assertEqual(set(outside(field, drawn)), {BLACK_PIXEL})

    def check_miss(self, field, miss):
        """The miss of the first game: the message, and the silhouette pushed
        out of the space, drawn over the field by exclusive-or."""
        message = message_area(miss)
        shot = self.shot(lambda s: s.count(WHITE_PIXEL, *message) > 100,
                         "the wrong-space message", "miss")
        entry = entry_of(miss)
        pushed = (entry[0] + PUSH, entry[1] + PUSH)
        self.assertEqual(set(shot.area(*SILHOUETTE)), {BLACK_PIXEL}, "silhouette left behind")
        changed = [SILHOUETTE, start_area(*pushed), message]
        self.assert_same_pixels(outside(shot, changed), outside(field, changed),
                                "the field away from the silhouette and the message")
        above_message = message[1] - pushed[1]
        for dy in range(above_message):
            for dx in range(SILHOUETTE_SIZE):
                x, y = pushed[0] + dx, pushed[1] + dy
                silhouette = ENTRY_OF[field.at(START[0] + dx, START[1] + dy)]
                self.assertEqual(ENTRY_OF[shot.at(x, y)],
                                 ENTRY_OF[field.at(x, y)] ^ silhouette, f"at {(x, y)}")

    def check_picture(self, animal):
        """The picture alone on the cleared screen, at its place, during the pause."""
        expected = picture_screen(animal)
        self.shot(lambda s: s.values == expected, f"the {animal}'s picture", f"picture-{animal}",
                  timeout=30)

    def check_score_page(self, page):
        """16 correct and 1 missed: the missed count has the glyph of the 1 of
        16, unlike its 6."""
        def glyph(x, y):
            return page.area(x, y, x + GLYPH, y + GLYPH)
        one = glyph(*CORRECT_COUNT_AT)
        six = glyph(CORRECT_COUNT_AT[0] + GLYPH, CORRECT_COUNT_AT[1])
        self.assertNotEqual(one, six)
        self.assert_same_pixels(glyph(*MISSED_COUNT_AT), one, "the missed count against a 1")

    def check_closing_prompt(self, closing, score_page):
        """The line in yellow under the score page, where the prompt was erased."""
        top = PROMPT_AREA[1]
        self.assert_same_pixels(closing.area(0, 0, SCREEN_W, top),
                                score_page.area(0, 0, SCREEN_W, top), "the score lines")
        self.assertEqual(set(closing.area(0, top, SCREEN_W, SCREEN_H)), {BLACK_PIXEL, YELLOW_PIXEL})

    def assert_same_pixels(self, got, expected, what):
        differing = sum(a != b for a, b in zip(got, expected))
        self.assertTrue(len(got) == len(expected) and not differing,
                        f"{what}: {differing} of {len(expected)} pixels differ")

    def assert_still_shown(self, condition, what, seconds=0.5):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.assertTrue(condition(Screen(self.window.screenshot())), f"{what} is gone")
            time.sleep(0.05)


def outside(screen, areas):
    """The screen's values outside all of the areas (right, bottom excluded)."""
    values = []
    for y in range(SCREEN_H):
        row = screen.values[y * SCREEN_W:(y + 1) * SCREEN_W]
        for left, top, right, bottom in areas:
            if top <= y < bottom:
                row[left:right] = [None] * (right - left)
        values.extend(v for v in row if v is not None)
    return values


if __name__ == "__main__":
    unittest.main()
