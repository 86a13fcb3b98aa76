// Build-time program: writes the manual page from its template, with the
// OPTIONS section made from the table that --help prints, so that the two
// never differ. usage: options_manual TEMPLATE OUTPUT
#include "command_line.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// The template's line that the options take the place of.
constexpr const char *marker =
    ".\\\" OPTIONS: written here by the build from the table that --help prints";

// Text as roff shows it: a hyphen stays a hyphen, a backslash is itself.
std::string roff(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == '-' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

std::string options_section() {
    std::string section;
    for (const launch::OptionHelp &row : launch::option_help()) {
        std::string names = row.short_name ? ".BR " + roff(std::string("-") + row.short_name) +
                                                 " \", \" " + roff(std::string("--") + row.name)
                                           : ".B " + roff(std::string("--") + row.name);
        if (row.argument)
            names += std::string(" \" \\fI") + row.argument + "\\fR\"";
        // The help's phrase as a sentence.
        std::string text = row.text;
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        section += ".TP\n" + names + "\n" + roff(text) + ".\n";
    }
    return section;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::cerr << "usage: options_manual TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    bool replaced = false;
    for (std::string line; std::getline(in, line);) {
        if (line == marker) {
            page << options_section();
            replaced = true;
        } else {
            page << line << '\n';
        }
    }
    if (!in.eof() || !replaced) {
        std::cerr << "options_manual: " << argv[1] << ": no line " << marker << '\n';
        return 1;
    }
    std::ofstream out(argv[2]);
    out << page.str();
    out.close();
    return out ? 0 : 1;
}
