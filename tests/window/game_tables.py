"""The game's own tables, as the build writes them from the C++ tables
(game-tables.json): the tests read these rather than keep copies. And the
C++ tests' route search (route_keys, beside the tables)."""

import json
import math
import os
import subprocess

with open(os.environ["AK_GAME_TABLES"], encoding="utf-8") as _file:
    _TABLES = json.load(_file)

# In Animal order: rectangle, label, label_at, message, message_at,
# picture_file, picture_at, silhouette_file, load_at.
SPACES = _TABLES["animals"]
# EGA colour values of the sixteen entries.
DEFAULT_PALETTE = _TABLES["default_palette"]
PROGRAM_PALETTE = _TABLES["program_palette"]
# The display driver file and the small font.
DRIVER_FILE = _TABLES["driver_file"]
SMALL_FONT_FILE = _TABLES["small_font_file"]
# Where a BMP file's fields stand: data_offset, width, height.
BMP_LAYOUT = _TABLES["bmp_layout"]
# The screen's width and height in pixels.
SCREEN_W, SCREEN_H = _TABLES["screen"]
# The DOS key codes by name: extended, enter, esc, up, left, right, down.
KEY_CODES = _TABLES["key_codes"]
# The (R, G, B) colour that each 6-bit EGA value shows, by value.
EGA_RGB = [tuple(rgb) for rgb in _TABLES["ega_rgb"]]
# Every file the game reads at run time, by name.
RUNTIME_FILES = _TABLES["runtime_files"]
_WINDOW_RULE = _TABLES["window_rule"]


def largest_whole_scale(width, height):
    """The largest whole multiple of the screen a width x height area holds, at least 1."""
    return max(1, min(width // SCREEN_W, height // SCREEN_H))


def default_window_size(usable_width, usable_height):
    """The window's size when the command line names none: the largest of the
    screen's proportions that the desktop's usable area less a frame's room
    holds, and the screen's own size when that is smaller."""
    step = math.gcd(SCREEN_W, SCREEN_H)
    across, down = SCREEN_W // step, SCREEN_H // step
    steps = min((usable_width - _WINDOW_RULE["decoration_width"]) // across,
                (usable_height - _WINDOW_RULE["decoration_height"]) // down)
    if steps * across < SCREEN_W:
        return SCREEN_W, SCREEN_H
    return steps * across, steps * down


def desktop_for_whole_window(scale):
    """The usable area whose default window is exactly `scale` times the screen."""
    return (SCREEN_W * scale + _WINDOW_RULE["decoration_width"],
            SCREEN_H * scale + _WINDOW_RULE["decoration_height"])


_ROUTE_KEYS = os.path.join(os.path.dirname(os.environ["AK_GAME_TABLES"]), "route_keys")


def route(start, goal):
    """The arrow keys (X key names) of a shortest walk over the 5-pixel grid
    from the silhouette position start to goal that enters no landing window
    but goal's."""
    done = subprocess.run([_ROUTE_KEYS, *map(str, (*start, *goal))], capture_output=True,
                          text=True, check=True)
    return done.stdout.split()
