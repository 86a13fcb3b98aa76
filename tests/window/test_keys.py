"""The keyboard of the real window: X key presses in, DOS key codes out of getch."""

import os
import unittest

from game_tables import KEY_CODES as CODE_OF  # the DOS key codes by name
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
    (["KP_Begin"],                         [0, 76]),
    (["ctrl+KP_Up"],                       [0, 141]),
    (["Num_Lock", "shift+KP_Up", "Num_Lock"], [0, 72]),
    (["KP_Divide", "KP_Multiply", "KP_Subtract", "KP_Add"], [47, 42, 45, 43]),
    (["ctrl+KP_Divide"],                   [0, 149]),
    (["alt+KP_Multiply"],                  [0, 55]),
    (["ctrl+KP_Enter"],                    [10]),
    # With Shift, Ctrl and Alt, as the keyboard BIOS gives them.
    (["alt+a", "alt+z", "alt+shift+q"],    [0, 30, 0, 44, 0, 16]),
    (["ctrl+shift+a"],                     [1]),
    (["ctrl+bracketleft", "ctrl+bracketright", "ctrl+backslash"], [27, 29, 28]),
    (["ctrl+minus", "ctrl+6", "ctrl+2"],   [31, 30, 0, 3]),
    (["alt+1", "alt+0", "alt+minus", "alt+equal"], [0, 120, 0, 129, 0, 130, 0, 131]),
    (["alt+semicolon", "alt+slash", "alt+grave"], [0, 39, 0, 53, 0, 41]),
    (["ctrl+space", "alt+space"],          [32, 32]),
    (["ctrl+Return"],                      [10]),
    (["ctrl+BackSpace", "alt+BackSpace"],  [127, 0, 14]),
    (["shift+Tab", "ctrl+Tab", "alt+Tab"], [0, 15, 0, 148, 0, 165]),
    (["shift+Escape", "ctrl+Escape", "alt+Escape"], [27, 27, 0, 1]),
    (["shift+Up", "shift+Left"],           [0, 72, 0, 75]),
    (["ctrl+Up", "ctrl+Left", "ctrl+Right", "ctrl+Down"], [0, 141, 0, 115, 0, 116, 0, 145]),
    (["alt+Up", "alt+Left", "alt+Right", "alt+Down"], [0, 152, 0, 155, 0, 157, 0, 160]),
    (["ctrl+Home", "ctrl+End", "ctrl+Prior", "ctrl+Next"], [0, 119, 0, 117, 0, 132, 0, 118]),
    (["alt+Home", "alt+End", "alt+Prior", "alt+Next"], [0, 151, 0, 159, 0, 153, 0, 161]),
    (["ctrl+Insert", "ctrl+Delete", "alt+Insert", "alt+Delete"], [0, 146, 0, 147, 0, 162, 0, 163]),
    (["shift+F1", "ctrl+F1", "alt+F1"],    [0, 84, 0, 94, 0, 104]),
    (["shift+F10", "ctrl+F10", "alt+F10"], [0, 93, 0, 103, 0, 113]),
    (["F11", "F12"],                       [0, 133, 0, 134]),
    (["shift+F12", "ctrl+F12", "alt+F12"], [0, 136, 0, 138, 0, 140]),
    # Keys that give the program nothing.
    (["shift", "ctrl", "alt"],             []),
    (["ctrl+1", "ctrl+equal", "ctrl+semicolon", "ctrl+slash"], []),
    (["alt+KP_Up"],                        []),  # the start of a character typed by number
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
        self.assertEqual(codes, [CODE_OF["extended"], CODE_OF["left"]] * (len(codes) // 2))

    def test_a_close_request_ends_the_program_with_status_1(self):
        self.window.request_close()
        self.assertEqual(self.echo.wait_exit(), 1)


if __name__ == "__main__":
    unittest.main()
