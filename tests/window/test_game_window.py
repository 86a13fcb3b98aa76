"""The game in its real window: size, scaling, colours, keys, closing and the
start without a display."""

import os
import subprocess
import tempfile
import time
import unittest

from Xlib import X

from game_tables import DEFAULT_PALETTE, EGA_RGB, desktop_for_whole_window
from xsession import SCREEN_H, SCREEN_W, GameTestCase, ScreenView, XServer, start_game

SHOTS = os.environ["AK_SCREENSHOTS"]


# The title is drawn under the default palette, in entries 12 and 14.
BLACK, LIGHT_RED, YELLOW, WHITE = (EGA_RGB[DEFAULT_PALETTE[entry]] for entry in (0, 12, 14, 15))
TITLE_AREA = (80, 140, 534, 318)  # both title lines with their offset second pass
PROMPT_AREA = (230, 460, SCREEN_W, SCREEN_H)
NO_DISPLAY_MESSAGE = "\nBGI Error: Graphics not initialized (use 'initgraph')\n\n"


def shows_title(image, fill=True):
    colours = ScreenView(image, fill).colours(*TITLE_AREA)
    return colours.get(LIGHT_RED, 0) > 1000 and colours.get(YELLOW, 0) > 100


def shows_title_letterboxed(image, fill=True):
    """The title, and black bars wherever the screen does not reach."""
    view = ScreenView(image, fill)
    right = view.left + round(SCREEN_W * view.scale)
    bottom = view.top + round(SCREEN_H * view.scale)
    bars = [(0, 0, image.width, view.top), (0, bottom, image.width, image.height),
            (0, 0, view.left, image.height), (right, 0, image.width, image.height)]
    return shows_title(image, fill) and all(
        set(image.colours(*bar)) <= {BLACK} for bar in bars)


def shows_instructions(image, fill=True):
    view = ScreenView(image, fill)
    return (view.colours(0, 100, SCREEN_W, 332).get(WHITE, 0) > 1000
            and not shows_title(image, fill))


def shows_play_field(image, fill=True):
    # The instructions leave the top rows black; the field has spaces there.
    return ScreenView(image, fill).colours(0, 0, SCREEN_W, 100).get(WHITE, 0) > 200


# The window without --scale on a 1920 x 1080 desktop: 1016 rows are left
# beside the frame's room, 338 steps of 3 rows (and 4 columns).
DEFAULT_WINDOW_1080 = (1352, 1014)

SILHOUETTE = (240, 220, 281, 261)  # where every placement starts, 41 x 41
STEP = 5


def silhouette_moved_right(before, after):
    """The silhouette stands STEP pixels further right, and black is left
    where its left edge was."""
    left, top, right, bottom = SILHOUETTE
    was, now = ScreenView(before), ScreenView(after)
    shape = [was.rgb(x, y) for y in range(top, bottom) for x in range(left, right)]
    shifted = [now.rgb(x + STEP, y) for y in range(top, bottom) for x in range(left, right)]
    uncovered = now.colours(left, top, left + STEP, bottom)
    return shape == shifted and set(shape) != {BLACK} and set(uncovered) == {BLACK}


class GameWindow(GameTestCase):
    def title_shot(self, name):
        shot = self.window.wait_for(shows_title, what="the title")
        shot.save_png(os.path.join(SHOTS, name))
        return shot

    def test_escape_at_the_title_exits_with_status_1(self):
        self.title_shot("title.png")
        self.window.keys("Escape")
        self.assertEqual(self.game.wait_exit(), 1)

    def test_a_close_request_at_the_title_exits_with_status_1(self):
        self.title_shot("title.png")
        self.window.request_close()
        self.assertEqual(self.game.wait_exit(), 1)

    def test_a_key_passes_the_title_and_a_close_request_ends_the_next_page(self):
        self.title_shot("title.png")
        self.window.keys("space")
        shot = self.window.wait_for(shows_instructions, what="the first instructions")
        shot.save_png(os.path.join(SHOTS, "instructions.png"))
        self.window.request_close()
        self.assertEqual(self.game.wait_exit(), 1)

    def test_an_arrow_key_moves_the_silhouette_by_one_step(self):
        self.title_shot("title.png")
        self.window.keys("space")
        self.window.wait_for(shows_instructions, what="the first instructions")
        self.window.keys("space")
        field = self.window.wait_for(shows_play_field, what="the play field")
        field.save_png(os.path.join(SHOTS, "play-field.png"))
        self.window.keys("Right")
        moved = self.window.wait_for(lambda image: silhouette_moved_right(field, image),
                                     what="the silhouette one step to the right")
        moved.save_png(os.path.join(SHOTS, "play-field-after-right.png"))
        self.window.keys("Escape")
        self.assertEqual(self.game.wait_exit(), 1)

    def settled(self, size):
        """The window at that size, once two screenshots 0.2 s apart agree."""
        shot = self.window.wait_for(lambda image: (image.width, image.height) == size,
                                    what=f"a {size[0]} x {size[1]} window")
        for _ in range(50):
            time.sleep(0.2)
            again = self.window.screenshot()
            if again.pixels() == shot.pixels():
                return shot
            shot = again
        raise AssertionError("the window did not settle")

    def test_what_each_present_changes_adds_up_to_the_whole_picture(self):
        self.presents_add_up([(2 * SCREEN_W, 2 * SCREEN_H), (1000, 800), (480, 480)])

    def presents_add_up(self, sizes):
        # A present sends only what changed; after a run of moves the window
        # must hold exactly what a full redraw at the same size draws.
        self.title_shot("title.png")
        self.window.keys("space")
        self.window.wait_for(shows_instructions, what="the first instructions")
        self.window.keys("space")
        self.window.wait_for(shows_play_field, what="the play field")
        for size in sizes:
            with self.subTest(window=size):
                self.window.resize(*size)
                self.settled(size)
                self.window.keys(*["Right"] * 7, *["Down"] * 3)
                after_moves = self.settled(size)
                self.window.resize(size[0] + 40, size[1] + 30)
                self.settled((size[0] + 40, size[1] + 30))
                self.window.resize(*size)
                redrawn = self.settled(size)
                self.assertEqual(after_moves.pixels(), redrawn.pixels())
        self.window.keys("Escape")
        self.assertEqual(self.game.wait_exit(), 1)

    # The screen fills the window's height or width, smoothly scaled.
    FILL = True
    RESIZES = [
        # window       scale    left  top
        ((1000, 800),  1.5625,  0,    25),
        ((1300, 1000), 2.03125, 0,    12),
        ((1400, 700),  700 / SCREEN_H, 233, 0),
        ((1280, 1000), 2,       0,    20),
        ((320, 240),   0.5,     0,    0),
        ((480, 480),   0.75,    0,    60),
    ]

    def test_a_resized_window_shows_the_screen_centred_and_scaled(self):
        # Every screen pixel must be the one first shown, not a picture left
        # from the size before. Below 2x the smooth scale mixes some screen
        # pixels into each window pixel that shows them.
        title = ScreenView(self.title_shot("title.png"), self.FILL).pixels()
        for (width, height), scale, left, top in self.RESIZES:
            exact = scale >= (2 if self.FILL else 1)
            # Smoothly scaled, the whole picture as the shared scale makes it.
            area = (left, top, round(SCREEN_W * scale), round(SCREEN_H * scale))
            smooth = smooth_scaled(title, *area[2:]) if self.FILL and scale > 1 else None
            with self.subTest(window=(width, height)):
                self.window.resize(width, height)
                shot = self.window.wait_for(
                    lambda image: (image.width, image.height) == (width, height)
                    and shows_title_letterboxed(image, self.FILL)
                    and (not exact or ScreenView(image, self.FILL).pixels() == title)
                    and (smooth is None or area_bytes(image, area) == smooth),
                    what=f"the title letterboxed in {width} x {height}")
                shot.save_png(os.path.join(SHOTS, f"title-{width}x{height}{self.SHOT_SUFFIX}.png"))
                view = ScreenView(shot, self.FILL)
                self.assertEqual((view.scale, view.left, view.top), (scale, left, top))

    SHOT_SUFFIX = ""


class WholeMultiplesWindow(GameTestCase):
    """--scale keeps whole multiples, in the window it opens and when resized."""

    GAME_ARGS = ("--scale", "2")
    title_shot = GameWindow.title_shot
    test_a_resized_window_shows_the_screen_centred_and_scaled = \
        GameWindow.test_a_resized_window_shows_the_screen_centred_and_scaled
    FILL = False
    SHOT_SUFFIX = "-scale-2"
    RESIZES = [
        # window       scale  left  top
        ((1000, 800),  1,     180,  160),
        ((1300, 1000), 2,     10,   20),
        ((1400, 700),  1,     380,  110),
        ((320, 240),   0.5,   0,    0),
        ((480, 480),   0.75,  0,    60),
    ]

    def test_title_fills_the_window_in_2_x_2_pixels(self):
        self.assertEqual(self.window.size(), (2 * SCREEN_W, 2 * SCREEN_H))
        assert_whole_pixels(self, self.title_shot("title-1280x960.png"), 2)


def assert_whole_pixels(test, shot, scale):
    """Every screen pixel shown as scale x scale window pixels, in the title's colours."""
    pixels = shot.pixels()
    for y in range(0, shot.height, scale):
        row = pixels[y * shot.width:(y + 1) * shot.width]
        for below in range(y + 1, y + scale):
            test.assertEqual(row, pixels[below * shot.width:(below + 1) * shot.width],
                             f"rows {y} and {below} differ: not {scale} x {scale} pixels")
        for x in range(1, scale):
            test.assertEqual(row[0::scale], row[x::scale],
                             f"row {y} is not made of {scale} x {scale} pixels")
    colours = ScreenView(shot, fill=False).colours(0, 0, SCREEN_W, SCREEN_H)
    test.assertLessEqual(set(colours), {BLACK, LIGHT_RED, YELLOW, WHITE})
    test.assertGreater(ScreenView(shot, fill=False).colours(*PROMPT_AREA).get(WHITE, 0), 100)


def smooth_scaled(values, width, height):
    """What the shared smooth scale makes of the screen's pixels (640 x 480
    values as ScreenView.pixels() gives them) at width x height: its RGB
    bytes, row by row."""
    colours = sorted(set(values))
    index = {value: i for i, value in enumerate(colours)}
    palette = b"".join(bytes((v >> 16, v >> 8 & 0xFF, v & 0xFF, 0xFF))
                       for v in colours + [0] * (16 - len(colours)))
    with tempfile.TemporaryDirectory() as folder:
        screen_file, out_file = os.path.join(folder, "title.screen"), os.path.join(folder, "out")
        with open(screen_file, "wb") as f:
            f.write(bytes(index[v] for v in values) + palette)
        subprocess.run([os.environ["AK_HEADLESS_FRAMES"], "--scale", screen_file, str(width),
                        str(height), out_file], check=True)
        with open(out_file, "rb") as f:
            rgba = f.read()
    rgb = bytearray(len(rgba) // 4 * 3)
    for channel in range(3):
        rgb[channel::3] = rgba[channel::4]
    return bytes(rgb)


def area_bytes(shot, area):
    """The RGB bytes of a window area (left, top, width, height), row by row."""
    left, top, width, height = area
    shown, row = rgb_bytes(shot), shot.width * 3
    return b"".join(shown[y * row + left * 3:y * row + (left + width) * 3]
                    for y in range(top, top + height))


def assert_smooth_scaled(test, shot, area, values):
    """The window's screen area (left, top, width, height) holds exactly what
    the shared smooth scale makes of the screen's pixels."""
    shown = area_bytes(shot, area)
    wanted = smooth_scaled(values, *area[2:])
    wrong = [i // 3 for i in range(0, len(wanted), 3) if shown[i:i + 3] != wanted[i:i + 3]]
    test.assertEqual(len(wrong), 0, f"{len(wrong)} window pixels not as the shared smooth scale "
                     f"makes them, the first at {divmod(wrong[0], area[2])[::-1] if wrong else None}")


def rgb_bytes(image):
    """An Image's RGB bytes, row by row."""
    rgb = bytearray(len(image.bgrx) // 4 * 3)
    for channel in range(3):
        rgb[channel::3] = image.bgrx[2 - channel::4]
    return bytes(rgb)


class DefaultWindow(unittest.TestCase):
    """Without --scale the window is as large as the desktop's work area holds
    with the screen's proportions and room for the frame, drawn as the shared
    smooth scale draws it (a whole multiple where it fits exactly)."""

    CASES = [
        # desktop                      window        whole multiple
        ((1366, 768),                  (936, 702),   None),
        ((1920, 1080),                 (1352, 1014), None),
        (desktop_for_whole_window(2),  (1280, 960),  2),
    ]

    def test_the_window_fills_the_work_area_and_is_sharp(self):
        for desktop, size, whole in self.CASES:
            with self.subTest(desktop=desktop), XServer(*desktop, window_manager=True) as server:
                self.assertEqual(server.work_area(), (0, 0, *desktop))
                reference = start_game(server, "--scale", "1", "--no-remember")
                self.addCleanup(reference.kill)
                screen_shot = reference.window().wait_for(shows_title, what="the title at 1x")
                reference.window().keys("Escape")
                self.assertEqual(reference.wait_exit(), 1)
                game = start_game(server)
                self.addCleanup(game.kill)
                window = game.window()
                name = f"title-window-{desktop[0]}x{desktop[1]}"
                shot = window.wait_for(shows_title, what="the title")
                shot.save_png(os.path.join(SHOTS, name + ".png"))
                server.desktop_shot().save_png(os.path.join(SHOTS, name + "-desktop.png"))
                self.assertEqual(window.size(), size)
                # The frame and all stay on the work area, its height filled
                # but for the room kept for the frame.
                root = server.x.screen().root
                place = root.translate_coords(window.xwindow, 0, 0)
                frame = window.xwindow.get_full_property(
                    server.x.intern_atom("_NET_FRAME_EXTENTS"), X.AnyPropertyType).value
                left, right, top, bottom = frame
                self.assertGreaterEqual(place.x - left, 0)
                self.assertLessEqual(place.x + size[0] + right, desktop[0])
                self.assertGreaterEqual(place.y - top, 0)
                self.assertLessEqual(place.y + size[1] + bottom, desktop[1])
                assert_smooth_scaled(self, shot, (0, 0, *size), ScreenView(screen_shot).pixels())
                if whole:
                    assert_whole_pixels(self, shot, whole)
                window.keys("Escape")
                self.assertEqual(game.wait_exit(), 1)


class ServerScale(GameTestCase):
    """From 3x up the X server scales each present (x11_scaled_present.h),
    and a full redraw is the game's own scaling: the two must agree pixel
    for pixel."""

    DESKTOP = (2560, 1600)
    GAME_ARGS = ("--scale", "3")
    settled = GameWindow.settled
    title_shot = GameWindow.title_shot
    presents_add_up = GameWindow.presents_add_up

    def test_the_servers_scale_shows_what_a_full_redraw_draws(self):
        self.presents_add_up([(3 * SCREEN_W, 3 * SCREEN_H), (1940, 1450)])


class UnderWindowManager(unittest.TestCase):
    def test_alt_enter_toggles_fullscreen_and_back(self):
        with XServer(1920, 1080, window_manager=True) as server:
            game = start_game(server)
            self.addCleanup(game.kill)
            window = game.window()
            window.wait_for(shows_title, what="the title")
            window.keys("alt+Return")
            # The screen fills the desktop's height, 2.25 times its size.
            shot = window.wait_for(
                lambda image: (image.width, image.height) == (1920, 1080)
                and shows_title_letterboxed(image, fill=True),
                what="the title on the whole desktop")
            shot.save_png(os.path.join(SHOTS, "title-fullscreen.png"))
            view = ScreenView(shot, fill=True)
            self.assertEqual((view.scale, view.left, view.top), (2.25, 240, 0))
            window.keys("alt+Return")
            window.wait_for(lambda image: (image.width, image.height) == DEFAULT_WINDOW_1080
                            and shows_title(image), what="the title in a window again")
            # The window manager's own close command: it asks the program.
            window.keys("alt+F4")
            self.assertEqual(game.wait_exit(), 1)


class WithoutWindowManager(unittest.TestCase):
    def test_alt_enter_fills_the_screen_and_comes_back_to_the_same_window(self):
        # Nobody carries out a fullscreen request here: the game sizes its
        # window itself, and draws for the size it really has.
        with XServer(1920, 1080) as server:
            game = start_game(server)
            self.addCleanup(game.kill)
            window = game.window()
            window.wait_for(shows_title, what="the title")
            for toggle in range(3):
                window.keys("alt+Return")
                shot = window.wait_for(
                    lambda image: (image.width, image.height) == (1920, 1080)
                    and shows_title_letterboxed(image, fill=True),
                    what="the title on the whole screen")
                view = ScreenView(shot, fill=True)
                self.assertEqual((view.scale, view.left, view.top), (2.25, 240, 0))
                if toggle == 0:
                    shot.save_png(os.path.join(SHOTS, "title-fullscreen-no-wm.png"))
                window.keys("alt+Return")
                shot = window.wait_for(
                    lambda image: (image.width, image.height) == DEFAULT_WINDOW_1080
                    and shows_title_letterboxed(image), what="the title in its window again")
                view = ScreenView(shot)
                self.assertEqual((view.scale, view.left, view.top), (1014 / SCREEN_H, 0, 0))
            window.keys("Escape")
            self.assertEqual(game.wait_exit(), 1)


class NoDisplay(unittest.TestCase):
    def test_without_a_visible_display_graphics_start_fails(self):
        cases = [
            # environment                      why no display could be reached
            ({"DISPLAY": None},                 "DISPLAY is not set"),
            ({"DISPLAY": ":9999"},              "the X server at DISPLAY=:9999 did not answer"),
            ({"SDL_VIDEODRIVER": "offscreen"},  "SDL_VIDEODRIVER=offscreen asks for a driver "
                                                "that shows no window"),
            ({"SDL_VIDEODRIVER": "dummy"},      "SDL_VIDEODRIVER=dummy asks for a driver "
                                                "that shows no window"),
        ]
        with XServer() as server:
            for env, why in cases:
                with self.subTest(why):
                    game = start_game(server, WAYLAND_DISPLAY=None, **env)
                    self.assertEqual(game.wait_exit(), 255, game.output())
                    self.assertEqual(game.stdout, NO_DISPLAY_MESSAGE)
                    self.assertEqual(game.stderr.splitlines()[-1],
                                     f"korvalembitrus: no display could be reached: {why}")


if __name__ == "__main__":
    unittest.main()
