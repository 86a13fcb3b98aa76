"""Every way out of the real window: Ctrl+C and SIGTERM at a prompt, in play
and in a picture's pause; SIGINT that the starting shell ignored; a close
request at the memory failure's wait; the X server killed under the game.
Each exit's status and how long it took are printed for the record."""

import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

from game_tables import BMP_LAYOUT, RUNTIME_FILES, SPACES
from test_game_window import WHITE, shows_instructions, shows_play_field, shows_title
from test_playthrough import ANIMALS, placement_keys
from xsession import SCREEN_W, GameTestCase, Program, ScreenView, XServer, start_game


def report(what, status, seconds):
    print(f"\n{what}: status {status} after {seconds * 1000:.0f} ms", file=sys.stderr)


def timed_exit(program):
    started = time.monotonic()
    status = program.wait_exit()
    return status, time.monotonic() - started


def shows_picture(image):
    """The caribou's picture in its pause: the field's top rows are gone and
    something is drawn where pictures go."""
    view = ScreenView(image)
    return not shows_play_field(image) and len(view.colours(150, 100, 490, 480)) > 2


class Signals(unittest.TestCase):
    """Each signal, at each kind of wait, ends the game through the quit path."""

    def setUp(self):
        self.server = XServer(1920, 1080).__enter__()
        self.addCleanup(self.server.__exit__)

    def game_at(self, place, **popen):
        game = start_game(self.server, **popen)
        self.addCleanup(game.kill)
        window = game.window()
        window.wait_for(shows_title, what="the title")
        if place != "a prompt":
            window.keys("space")
            window.wait_for(shows_instructions, what="the first instructions")
            window.keys("space")
            window.wait_for(shows_play_field, what="the play field")
        if place == "the picture pause":
            window.keys(*placement_keys(ANIMALS[0])[1], delay_ms=5)
            window.wait_for(shows_picture, what="the caribou's picture")
        return game, window

    def test_sigint_and_sigterm_take_the_quit_path_everywhere(self):
        for place in ("a prompt", "play", "the picture pause"):
            for number in (signal.SIGINT, signal.SIGTERM):
                with self.subTest(place=place, signal=number.name):
                    game, _ = self.game_at(place)
                    game.process.send_signal(number)
                    status, seconds = timed_exit(game)
                    report(f"{number.name} in {place}", status, seconds)
                    self.assertEqual(status, 1, game.output())
                    self.assertEqual(game.stderr, "")

    def test_sigint_ignored_by_the_starting_shell_stays_ignored(self):
        # A background job of a script starts with SIGINT ignored.
        game = IgnoringSigint(self.server)
        self.addCleanup(game.kill)
        window = game.window()
        window.wait_for(shows_title, what="the title")
        game.process.send_signal(signal.SIGINT)
        time.sleep(0.5)
        self.assertIsNone(game.process.poll(), "SIGINT ended the game")
        window.keys("Escape")
        self.assertEqual(game.wait_exit(), 1)


class IgnoringSigint(Program):
    """The game started with SIGINT ignored."""

    def __init__(self, server):
        self.server = server
        self.process = subprocess.Popen(
            [os.environ["AK_GAME"]], cwd=os.environ["AK_RUNTIME_DIR"], env=server.env(),
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_IGN))
        self.stdout = self.stderr = None
        self._unread = ""


def shows_memory_failure(image):
    view = ScreenView(image)
    return view.colours(0, 50, SCREEN_W, 130).get(WHITE, 0) > 200 and not shows_title(image)


class CloseAtTheMemoryFailure(unittest.TestCase):
    def test_a_close_request_at_its_key_wait_exits_with_status_1(self):
        directory = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, directory)
        runtime = os.environ["AK_RUNTIME_DIR"]
        for name in RUNTIME_FILES:
            shutil.copy(os.path.join(runtime, name), directory)
        # The first silhouette claims 1000 x 1000 pixels: more than the free memory.
        path = os.path.join(directory, SPACES[0]["silhouette_file"])
        with open(path, "r+b") as f:
            for field in ("width", "height"):
                f.seek(BMP_LAYOUT[field])
                f.write(struct.pack("<i", 1000))
        with XServer(1920, 1080) as server:
            game = Program(server, [os.environ["AK_GAME"]], cwd=directory)
            self.addCleanup(game.kill)
            window = game.window()
            window.wait_for(shows_title, what="the title")
            window.keys("space")
            window.wait_for(shows_memory_failure, what="the memory failure's lines")
            window.request_close()
            status, seconds = timed_exit(game)
            report("close request at the memory failure", status, seconds)
            self.assertEqual(status, 1, game.output())


class LostDisplay(GameTestCase):
    def test_a_killed_x_server_ends_the_game_at_once_with_one_line(self):
        self.window.wait_for(shows_title, what="the title")
        self.server.process.kill()
        self.server.process.wait()
        self.server.x = None  # our own connection died with the server
        status, seconds = timed_exit(self.game)
        report("X server killed", status, seconds)
        self.assertEqual(status, 1)
        self.assertEqual(self.game.stderr,
                         "korvalembitrus: the connection to the display was lost\n")
        self.assertLess(seconds, 2)


if __name__ == "__main__":
    unittest.main()
