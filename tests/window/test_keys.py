"""The keyboard of the real window: X key presses in, DOS key codes out of getch."""

import os
import unittest

from xsession import Program, XServer

KEY_ECHO = os.environ["AK_KEY_ECHO"]
END_MARK = ("period", 46)  # typed after each case, so extra codes would show

KEY_CODES = [
    # keys pressed (xdotool names)        codes getch delivers
    (["a"],                                [97]),
    (["shift+a"],                          [65]),
    (["space", "shift+1", "asciitilde"],   [32, 33, 126]),
    (["Return"],                           [13]),
    (["KP_Enter"],                         [13]),
    (["BackSpace"],                        [8]),
    (["Tab"],                              [9]),
    (["Escape"],                           [27]),
    (["ctrl+a", "ctrl+m", "ctrl+z"],       [1, 13, 26]),
    (["Up"],                               [0, 72]),
    (["Left"],                             [0, 75]),
    (["Right"],                            [0, 77]),
    (["Down"],                             [0, 80]),
    (["F1"],                               [0, 59]),
    (["F10"],                              [0, 68]),
    (["Home"],                             [0, 71]),
    (["End"],                              [0, 79]),
    (["Prior"],                            [0, 73]),
    (["Next"],                             [0, 81]),
    (["Insert"],                           [0, 82]),
    (["Delete"],                           [0, 83]),
    # The keypad with NumLock off: like the grey keys.
    (["KP_Home"],                          [0, 71]),
    (["KP_Up"],                            [0, 72]),
    (["KP_Prior"],                         [0, 73]),
    (["KP_Left"],                          [0, 75]),
    (["KP_Right"],                         [0, 77]),
    (["KP_End"],                           [0, 79]),
    (["KP_Down"],                          [0, 80]),
    (["KP_Next"],                          [0, 81]),
    (["KP_Insert"],                        [0, 82]),
    (["KP_Delete"],                        [0, 83]),
    # With NumLock on the same keys type digits.
    (["Num_Lock", "KP_Up", "KP_End", "Num_Lock"], [56, 49]),
    # Keys that give the program nothing.
    (["shift", "ctrl", "F12"],             []),
    (["eacute"],                           []),  # not ASCII
    (["alt+Return", "alt+Return"],         []),  # fullscreen on and off
]


class KeyTranslation(unittest.TestCase):
    def setUp(self):
        self.server = XServer().__enter__()
        self.addCleanup(self.server.__exit__)
        self.echo = Program(self.server, [KEY_ECHO], cwd=".")
        self.addCleanup(self.echo.kill)
        self.window = self.echo.window()

    def codes_of(self, keys):
        self.window.keys(*keys, END_MARK[0])
        codes = []
        while (code := int(self.echo.read_line(timeout=5))) != END_MARK[1]:
            codes.append(code)
        return codes

    def test_each_key_gives_its_codes_once(self):
        for keys, expected in KEY_CODES:
            with self.subTest(keys=keys):
                self.assertEqual(self.codes_of(keys), expected)

    def test_a_held_key_repeats_in_whole_pairs(self):
        self.window.hold_key("Left", seconds=1.0)
        codes = self.codes_of([])
        self.assertGreater(len(codes), 4, "the server's key repeat gave no repeated codes")
        self.assertEqual(codes, [0, 75] * (len(codes) // 2))

    def test_a_close_request_ends_the_program_with_status_1(self):
        self.window.request_close()
        self.assertEqual(self.echo.wait_exit(), 1)


if __name__ == "__main__":
    unittest.main()
