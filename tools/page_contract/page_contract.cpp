// Writes what the browser's page and program agree on, from the tables the
// program is built from, in the two forms the web build takes:
//   contract.js     an ES module the page's scripts import (web/);
//   contract.cmake  the data package's name and the run-time files it packs,
//                   for the web build's CMake (web/CMakeLists.txt).
#include "backends/web/page_contract.h"
#include "game/runtime_files.h"
#include "platform/input_timing.h"
#include "platform/screen.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

namespace contract = platform::page_contract;
namespace timing = platform::input_timing;

// Gives a bare object literal, such as "{ delay: 500, every: 30 }" for a delay_ms of 500 and an
// every_ms of 30, with no comma or semicolon after it, so that module_js can set it behind a key
// and end the line itself.
std::string repeat_js(const timing::KeyRepeat &repeat) {
    std::ostringstream out;
    out << "{ delay: " << repeat.delay_ms << ", every: " << repeat.every_ms << " }";
    return out.str();
}

// The whole module is built in memory before the file is opened. Names from the tables are written
// as unquoted object keys, so each must be a valid JavaScript property name: one with a hyphen
// would break the module.
std::string module_js() {
    std::ostringstream out;
    out << "// What the page and the program agree on, written by the native build\n"
           "// (tools/page_contract) from the tables the program is built from.\n\n";
    out << "// The game's screen, in its own pixels.\n";
    out << "export const screen = Object.freeze({ width: " << platform::screen_width
        << ", height: " << platform::screen_height << " });\n\n";
    out << "// The game's run-time files in one package, fetched gzipped (\".gz\")\n"
           "// where the browser can undo that.\n";
    out << "export const dataPackage = \"" << contract::data_package << "\";\n\n";
    out << "// A held key's repeat, in ms: the first after `delay`, then one every `every`.\n";
    out << "export const repeats = Object.freeze({\n";
    out << "  normal: " << repeat_js(timing::normal_repeat) << ",\n";
    out << "  slow: " << repeat_js(timing::slow_repeat) << ",\n";
    out << "});\n";
    out << "// How long ESC is held on the pad or a gamepad before it counts, in ms.\n";
    out << "export const escapeHoldMs = " << timing::escape_hold_ms << ";\n";
    out << "// How far a stick or an analog button moves before it counts as pressed.\n";
    out << "export const tiltThreshold = " << timing::tilt_threshold << ";\n\n";
    out << "// The bits of the modifiers the page passes with each key.\n";
    out << "export const modifierBits = Object.freeze({\n";
    // The bit is streamed as it is, so its type must print as a number; a char type would put a
    // character here.
    for (const contract::ModifierBit &modifier : contract::modifier_bits)
        out << "  " << modifier.name << ": " << modifier.bit << ",\n";
    out << "});\n\n";
    out << "// What the page says happened to the pointer on the canvas.\n";
    out << "export const pointerKinds = Object.freeze({\n";
    for (const contract::PointerKind &kind : contract::pointer_kinds)
        out << "  " << kind.name << ": " << kind.kind << ",\n";
    out << "});\n\n";
    out << "// The hooks on the program's instance, by name.\n";
    out << "export const hooks = Object.freeze({\n";
    // Each hook's value is its own name as a string. The meaning follows as a // comment after the
    // comma, so it must stay on one line: text after a line break would be read as code.
    for (const contract::Hook &hook : contract::hooks)
        out << "  " << hook.name << ": \"" << hook.name << "\", // " << hook.meaning << "\n";
    out << "});\n";
    return out.str();
}

// The names are unquoted CMake arguments separated by line breaks, so a space or semicolon in a
// file name would split it into two list entries.
std::string cmake_lists() {
    std::ostringstream out;
    out << "# Written by tools/page_contract from the program's tables.\n"
           "set(AK_DATA_PACKAGE "
        << contract::data_package << ")\nset(AK_DATA_NAMES\n";
    for (const std::string &file : game::runtime_files())
        out << "    " << file << "\n";
    out << ")\n";
    return out.str();
}

bool write(const std::string &path, const std::string &text) {
    std::ofstream out(path);
    out << text;
    // Closing flushes what is still buffered, so a full disk shows in the test below. A failed
    // open shows there too, since the stream stays failed.
    out.close();
    if (!out)
        std::cerr << "page_contract: cannot write " << path << '\n';
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: page_contract CONTRACT.js CONTRACT.cmake\n";
        return 2;
    }
    const bool written = write(argv[1], module_js());
    // The second file is tried only when the first was written. Exit status 1 means a failed
    // write, 2 a wrong argument count.
    return written && write(argv[2], cmake_lists()) ? 0 : 1;
}
