"""The game's own tables, as the build writes them from the C++ tables
(game-tables.json): the tests read these rather than keep copies."""

import json
import os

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
