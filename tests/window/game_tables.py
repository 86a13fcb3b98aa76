"""The game's own tables, as the build writes them from the C++ tables
(game-tables.json): the tests read these rather than keep copies. And the
C++ tests' route search (route_keys, beside the tables)."""

import json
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

_ROUTE_KEYS = os.path.join(os.path.dirname(os.environ["AK_GAME_TABLES"]), "route_keys")


def route(start, goal):
    """The arrow keys (X key names) of a shortest walk over the 5-pixel grid
    from the silhouette position start to goal that enters no landing window
    but goal's."""
    done = subprocess.run([_ROUTE_KEYS, *map(str, (*start, *goal))], capture_output=True,
                          text=True, check=True)
    return done.stdout.split()
