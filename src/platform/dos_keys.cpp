/*
 * Turns key presses into the codes a DOS program reads from getch. A press is looked up by usage
 * number or by name in one table, the held modifiers pick a column of its row, and the cell found
 * there queues a code at once, gives nothing, or leaves the key to text input. In that last case
 * nothing is queued by the press: Press::types_text tells the caller that the characters are to
 * come through queue_text. Nothing is remembered between calls, so the modifiers must be passed
 * with each press.
 */
#include "dos_keys.h"

#include "key_queue.h"

#include <cstdint>

namespace platform::dos_keys {
namespace {

// One cell of the table: what a key gives under one modifier. `value` counts only for code and
// scan; text and none carry 0.
struct Gives {
    // Gives::text and Gives::none are kinds; the bare names below are whole cells, so the table
    // can be written without the prefix.
    enum Kind : std::uint8_t { text, none, code, scan } kind;
    std::uint8_t value;
};
constexpr Gives text{Gives::text, 0}; // the layout's character, from the backend's text input
constexpr Gives none{Gives::none, 0}; // nothing at all
// One code.
constexpr Gives code(int value) {
    return {Gives::code, static_cast<std::uint8_t>(value)};
}
// 0, then the scan code at the next getch.
constexpr Gives scan(int value) {
    // The cast keeps only the low 8 bits, so a value must stay below 256; the largest in the table
    // is 166, for Alt with the keypad's Enter.
    return {Gives::scan, static_cast<std::uint8_t>(value)};
}

// A key can be found by either of its first two fields, so both must stay unique: the searches
// stop at the first match.
struct KeyRow {
    std::uint8_t usage;
    const char *name;
    Gives plain, shift, ctrl, alt;
    // On the keypad NumLock swaps the plain and the Shift column.
    bool keypad;
};

// One row per key of the 101/102-key keyboard, in HID usage order, with what
// the enhanced keyboard BIOS gives for it alone and with Shift, Ctrl or Alt.
// Alt goes before Ctrl, and Ctrl before Shift. The grey keys give 0 before
// their scan code like the keypad's: DOS turns the BIOS's 224 into 0.
// Columns: usage, name, plain, Shift, Ctrl, Alt, keypad.
constexpr KeyRow key_rows[] = {
    {0x04, "KeyA",           text,      text,      code(1),   scan(30),  false},
    {0x05, "KeyB",           text,      text,      code(2),   scan(48),  false},
    {0x06, "KeyC",           text,      text,      code(3),   scan(46),  false},
    {0x07, "KeyD",           text,      text,      code(4),   scan(32),  false},
    {0x08, "KeyE",           text,      text,      code(5),   scan(18),  false},
    {0x09, "KeyF",           text,      text,      code(6),   scan(33),  false},
    {0x0A, "KeyG",           text,      text,      code(7),   scan(34),  false},
    {0x0B, "KeyH",           text,      text,      code(8),   scan(35),  false},
    {0x0C, "KeyI",           text,      text,      code(9),   scan(23),  false},
    {0x0D, "KeyJ",           text,      text,      code(10),  scan(36),  false},
    {0x0E, "KeyK",           text,      text,      code(11),  scan(37),  false},
    {0x0F, "KeyL",           text,      text,      code(12),  scan(38),  false},
    {0x10, "KeyM",           text,      text,      code(13),  scan(50),  false},
    {0x11, "KeyN",           text,      text,      code(14),  scan(49),  false},
    {0x12, "KeyO",           text,      text,      code(15),  scan(24),  false},
    {0x13, "KeyP",           text,      text,      code(16),  scan(25),  false},
    {0x14, "KeyQ",           text,      text,      code(17),  scan(16),  false},
    {0x15, "KeyR",           text,      text,      code(18),  scan(19),  false},
    {0x16, "KeyS",           text,      text,      code(19),  scan(31),  false},
    {0x17, "KeyT",           text,      text,      code(20),  scan(20),  false},
    {0x18, "KeyU",           text,      text,      code(21),  scan(22),  false},
    {0x19, "KeyV",           text,      text,      code(22),  scan(47),  false},
    {0x1A, "KeyW",           text,      text,      code(23),  scan(17),  false},
    {0x1B, "KeyX",           text,      text,      code(24),  scan(45),  false},
    {0x1C, "KeyY",           text,      text,      code(25),  scan(21),  false},
    {0x1D, "KeyZ",           text,      text,      code(26),  scan(44),  false},
    {0x1E, "Digit1",         text,      text,      none,      scan(120), false},
    {0x1F, "Digit2",         text,      text,      scan(3),   scan(121), false},
    {0x20, "Digit3",         text,      text,      none,      scan(122), false},
    {0x21, "Digit4",         text,      text,      none,      scan(123), false},
    {0x22, "Digit5",         text,      text,      none,      scan(124), false},
    {0x23, "Digit6",         text,      text,      code(30),  scan(125), false},
    {0x24, "Digit7",         text,      text,      none,      scan(126), false},
    {0x25, "Digit8",         text,      text,      none,      scan(127), false},
    {0x26, "Digit9",         text,      text,      none,      scan(128), false},
    {0x27, "Digit0",         text,      text,      none,      scan(129), false},
    {0x28, "Enter",          code(13),  code(13),  code(10),  scan(28),  false},
    {0x29, "Escape",         code(27),  code(27),  code(27),  scan(1),   false},
    {0x2A, "Backspace",      code(8),   code(8),   code(127), scan(14),  false},
    {0x2B, "Tab",            code(9),   scan(15),  scan(148), scan(165), false},
    {0x2C, "Space",          text,      text,      code(32),  code(32),  false},
    {0x2D, "Minus",          text,      text,      code(31),  scan(130), false},
    {0x2E, "Equal",          text,      text,      none,      scan(131), false},
    {0x2F, "BracketLeft",    text,      text,      code(27),  scan(26),  false},
    {0x30, "BracketRight",   text,      text,      code(29),  scan(27),  false},
    {0x31, "Backslash",      text,      text,      code(28),  scan(43),  false},
    {0x33, "Semicolon",      text,      text,      none,      scan(39),  false},
    {0x34, "Quote",          text,      text,      none,      scan(40),  false},
    {0x35, "Backquote",      text,      text,      none,      scan(41),  false},
    {0x36, "Comma",          text,      text,      none,      scan(51),  false},
    {0x37, "Period",         text,      text,      none,      scan(52),  false},
    {0x38, "Slash",          text,      text,      none,      scan(53),  false},
    {0x3A, "F1",             scan(59),  scan(84),  scan(94),  scan(104), false},
    {0x3B, "F2",             scan(60),  scan(85),  scan(95),  scan(105), false},
    {0x3C, "F3",             scan(61),  scan(86),  scan(96),  scan(106), false},
    {0x3D, "F4",             scan(62),  scan(87),  scan(97),  scan(107), false},
    {0x3E, "F5",             scan(63),  scan(88),  scan(98),  scan(108), false},
    {0x3F, "F6",             scan(64),  scan(89),  scan(99),  scan(109), false},
    {0x40, "F7",             scan(65),  scan(90),  scan(100), scan(110), false},
    {0x41, "F8",             scan(66),  scan(91),  scan(101), scan(111), false},
    {0x42, "F9",             scan(67),  scan(92),  scan(102), scan(112), false},
    {0x43, "F10",            scan(68),  scan(93),  scan(103), scan(113), false},
    {0x44, "F11",            scan(133), scan(135), scan(137), scan(139), false},
    {0x45, "F12",            scan(134), scan(136), scan(138), scan(140), false},
    {0x49, "Insert",         scan(82),  scan(82),  scan(146), scan(162), false},
    {0x4A, "Home",           scan(71),  scan(71),  scan(119), scan(151), false},
    {0x4B, "PageUp",         scan(73),  scan(73),  scan(132), scan(153), false},
    {0x4C, "Delete",         scan(83),  scan(83),  scan(147), scan(163), false},
    {0x4D, "End",            scan(79),  scan(79),  scan(117), scan(159), false},
    {0x4E, "PageDown",       scan(81),  scan(81),  scan(118), scan(161), false},
    {0x4F, "ArrowRight",     scan(77),  scan(77),  scan(116), scan(157), false},
    {0x50, "ArrowLeft",      scan(75),  scan(75),  scan(115), scan(155), false},
    {0x51, "ArrowDown",      scan(80),  scan(80),  scan(145), scan(160), false},
    {0x52, "ArrowUp",        scan(72),  scan(72),  scan(141), scan(152), false},
    {0x54, "NumpadDivide",   text,      text,      scan(149), scan(164), false},
    {0x55, "NumpadMultiply", text,      text,      scan(150), scan(55),  false},
    {0x56, "NumpadSubtract", text,      text,      scan(142), scan(74),  false},
    {0x57, "NumpadAdd",      text,      text,      scan(144), scan(78),  false},
    {0x58, "NumpadEnter",    code(13),  code(13),  code(10),  scan(166), false},
    {0x59, "Numpad1",        scan(79),  text,      scan(117), none,      true },
    {0x5A, "Numpad2",        scan(80),  text,      scan(145), none,      true },
    {0x5B, "Numpad3",        scan(81),  text,      scan(118), none,      true },
    {0x5C, "Numpad4",        scan(75),  text,      scan(115), none,      true },
    {0x5D, "Numpad5",        scan(76),  text,      scan(143), none,      true },
    {0x5E, "Numpad6",        scan(77),  text,      scan(116), none,      true },
    {0x5F, "Numpad7",        scan(71),  text,      scan(119), none,      true },
    {0x60, "Numpad8",        scan(72),  text,      scan(141), none,      true },
    {0x61, "Numpad9",        scan(73),  text,      scan(132), none,      true },
    {0x62, "Numpad0",        scan(82),  text,      scan(146), none,      true },
    {0x63, "NumpadDecimal",  scan(83),  text,      scan(147), none,      true },
};

// Picks one column even when several modifiers are held, the first match winning: Ctrl with Shift
// and F1 gives the Ctrl cell, 94, and not Shift's 84.
Gives column(const KeyRow &row, Modifiers held) {
    if (held.alt)
        return row.alt;
    if (held.ctrl)
        return row.ctrl;
    // The keypad flips Shift while NumLock is on. Numpad7 with NumLock alone takes the Shift
    // column and so types text; adding Shift brings it back to the plain one, scan code 71. For
    // all other keys NumLock has no effect.
    const bool shifted = row.keypad && held.num_lock ? !held.shift : held.shift;
    return shifted ? row.shift : row.plain;
}

// Does the work for both searches. A null row, for a key the table lacks, is left to text input,
// since its character may still arrive there; the null test comes first, so such a row is not
// read.
Press press_row(const KeyRow *row, Modifiers held) {
    // Ctrl with Alt is AltGr on many layouts, which types characters.
    if (!row || (held.ctrl && held.alt))
        return Press::types_text;
    const Gives gives = column(*row, held);
    switch (gives.kind) {
    case Gives::text:
        return Press::types_text;
    // Ctrl with 1 ends here: no code is queued, and the caller can tell this from a key whose text
    // is still to come.
    case Gives::none:
        return Press::gives_nothing;
    case Gives::code:
        queue_key(gives.value);
        return Press::queued;
    case Gives::scan:
        // Two getch calls read this one key: Shift with F1 gives 0, then 84.
        queue_extended_key(gives.value);
        return Press::queued;
    }
    // Reached only if kind held none of its four named values; the cases above all return.
    return Press::gives_nothing;
}

} // namespace

// Searches by HID usage number. Numbers the table skips, such as 0x32 and 0x39, end in the null
// row.
Press press(int usage, Modifiers held) {
    for (const KeyRow &row : key_rows)
        if (row.usage == usage)
            return press_row(&row, held);
    return press_row(nullptr, held);
}

// The same search by name, compared whole and with case, so "keya" finds no row. `name` needs no
// terminating zero.
Press press(std::string_view name, Modifiers held) {
    for (const KeyRow &row : key_rows)
        if (row.name == name)
            return press_row(&row, held);
    return press_row(nullptr, held);
}

// Queues the typed characters that are printable ASCII, in order, and tells whether there was at
// least one. Empty text gives false.
bool queue_text(std::string_view utf8) {
    bool queued = false;
    for (const char c : utf8) {
        // char may be signed; as unsigned, a byte of 0x80 or more stays above '~' on every
        // platform.
        const auto byte = static_cast<unsigned char>(c);
        // Only 0x20 to 0x7E pass. In UTF-8 each byte of a longer character is 0x80 or more, so
        // "aé1" queues a and 1 and drops both bytes of é. Control characters are dropped too;
        // Enter, Tab, Backspace and Escape get their codes from the table instead.
        if (byte >= ' ' && byte <= '~') {
            queue_key(byte);
            queued = true;
        }
    }
    return queued;
}

} // namespace platform::dos_keys
