// The DOS key table as the browser reaches it, by KeyboardEvent.code name,
// against the same keys reached by HID usage as the window does. The codes
// are written out: they are the table's own values, checked here apart from it.
#include "platform/dos_keys.h"
#include "platform/key_codes.h"
#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace platform;
using dos_keys::Modifiers;
using dos_keys::Press;

// Presses keys through dos_keys and compares two things with written-out values: the Press
// returned and the codes left in the key queue. That queue is shared, so each test clears it first
// and then empties it by reading. One table runs by name and by usage, a second ties the key_code
// constants to their keys, and the last test covers typed text.
constexpr Modifiers plain{}, shift{.shift = true}, ctrl{.ctrl = true}, alt{.alt = true},
    num_lock{.num_lock = true}, altgr{.ctrl = true, .alt = true};

// One row: a key under both its identities, the modifiers held, and what must come of it. The
// codes are in queue order, and stay empty unless press is queued. The stream operator makes a
// failure show the key's name.
struct KeyCase {
    const char *name;
    int usage;
    Modifiers held;
    Press press;
    std::vector<int> codes;
    friend std::ostream &operator<<(std::ostream &out, const KeyCase &c) { return out << c.name; }
};

// Asks key_waiting before each take, so it stops at an empty queue instead of taking from it. The
// queue is left empty for the next press.
std::vector<int> taken_codes() {
    std::vector<int> codes;
    while (key_waiting())
        codes.push_back(take_key());
    return codes;
}

class DosKeys : public ::testing::TestWithParam<KeyCase> {
  protected:
    // Codes left by an earlier test would otherwise come out ahead of this row's.
    void SetUp() override { clear_keys(); }
};

TEST_P(DosKeys, ByNameAndByUsageGiveTheSameCodes) {
    const KeyCase &c = GetParam();
    EXPECT_EQ(dos_keys::press(c.name, c.held), c.press);
    EXPECT_EQ(taken_codes(), c.codes);
    // Starts from an empty queue only because taken_codes drained the first press.
    EXPECT_EQ(dos_keys::press(c.usage, c.held), c.press);
    EXPECT_EQ(taken_codes(), c.codes);
}

// A leading 0 marks an extended key: ArrowUp gives 0, then 72. Numpad8 gives that same pair when
// plain, but counts as text with either Num Lock or Shift. Ctrl and Alt together leave KeyA as
// text.
const KeyCase key_cases[] = {
    {"KeyA",          0x04, plain,    Press::types_text,    {}      },
    {"KeyA",          0x04, altgr,    Press::types_text,    {}      },
    {"KeyH",          0x0B, alt,      Press::queued,        {0, 35} },
    {"KeyZ",          0x1D, ctrl,     Press::queued,        {26}    },
    {"Digit1",        0x1E, ctrl,     Press::gives_nothing, {}      },
    {"Digit2",        0x1F, ctrl,     Press::queued,        {0, 3}  },
    {"BracketLeft",   0x2F, ctrl,     Press::queued,        {27}    },
    {"Escape",        0x29, shift,    Press::queued,        {27}    },
    {"Tab",           0x2B, shift,    Press::queued,        {0, 15} },
    {"ArrowUp",       0x52, plain,    Press::queued,        {0, 72} },
    {"ArrowLeft",     0x50, ctrl,     Press::queued,        {0, 115}},
    {"ArrowDown",     0x51, alt,      Press::queued,        {0, 160}},
    {"ArrowRight",    0x4F, shift,    Press::queued,        {0, 77} },
    {"F12",           0x45, alt,      Press::queued,        {0, 140}},
    {"Numpad8",       0x60, plain,    Press::queued,        {0, 72} },
    {"Numpad8",       0x60, num_lock, Press::types_text,    {}      },
    {"Numpad8",       0x60, shift,    Press::types_text,    {}      },
    {"Numpad8",       0x60, alt,      Press::gives_nothing, {}      },
    {"NumpadEnter",   0x58, ctrl,     Press::queued,        {10}    },
    {"IntlBackslash", 0x64, plain,    Press::types_text,    {}      },
};
INSTANTIATE_TEST_SUITE_P(Keys, DosKeys, ::testing::ValuesIn(key_cases));

// What the program acts on by name (platform/key_codes.h) is what these keys give.
TEST(DosKeyNames, AreTheCodesOfTheirKeys) {
    struct Case {
        const char *key;
        std::vector<int> codes;
    };
    // clang-format off
    const Case cases[] = {
        {"ArrowUp",    {key_code::extended, key_code::up}   },
        {"ArrowLeft",  {key_code::extended, key_code::left} },
        {"ArrowRight", {key_code::extended, key_code::right}},
        {"ArrowDown",  {key_code::extended, key_code::down} },
        {"Enter",      {key_code::enter}                    },
        {"Escape",     {key_code::esc}                      },
    };
    // clang-format on
    for (const Case &c : cases) {
        // No fixture clears the queue here, so each turn of the loop does.
        clear_keys();
        EXPECT_EQ(dos_keys::press(c.key, plain), Press::queued) << c.key;
        EXPECT_EQ(taken_codes(), c.codes) << c.key;
    }
}

TEST(DosText, OnlyAsciiCharactersAreQueued) {
    clear_keys();
    EXPECT_TRUE(dos_keys::queue_text("a \xc3\xa9~"));
    // The two bytes c3 a9 are one UTF-8 character outside ASCII; it is dropped and the text after
    // it still goes through.
    EXPECT_EQ(taken_codes(), (std::vector<int>{'a', ' ', '~'}));
    // False here, where nothing was queued; one usable character was enough for true above.
    EXPECT_FALSE(dos_keys::queue_text("\xc3\xa9"));
}

} // namespace
