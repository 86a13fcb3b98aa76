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
