#include "option_help.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

// Where each option's text starts, and how wide a line of --help is.
constexpr std::size_t text_column = 23;
constexpr std::size_t line_width = 79;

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

// "-f, --fullscreen": the words that give the option, with its value's name.
std::string option_words(const OptionHelp &row) {
    std::string words = row.short_name ? std::string("-") + row.short_name + ", " : "    ";
    words += std::string("--") + row.name;
    if (row.argument)
        words += std::string(" ") + row.argument;
    return words;
}

std::string manual_options(std::span<const OptionHelp> table) {
    std::string section;
    for (const OptionHelp &row : table) {
        std::string names = roff(std::string("--") + row.name);
        if (row.short_name)
            names = roff(std::string("-") + row.short_name) + " \", \" " + names;
        if (row.argument)
            names += std::string(" \" \\fI") + row.argument + "\\fR\"";
        // Bold names, and the words between them and the value's name roman.
        names = (row.short_name || row.argument ? ".BR " : ".B ") + names;
        // The help's phrase as a sentence.
        std::string text = row.text;
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        section += ".TP\n" + names + "\n" + roff(text) + ".\n";
    }
    return section;
}

} // namespace

std::string help_lines(std::span<const OptionHelp> table) {
    std::string text;
    for (const OptionHelp &row : table) {
        std::string line = "  " + option_words(row);
        line.resize(std::max(line.size() + 1, text_column), ' ');
        // The text filled into lines, each continued under the text column.
        std::string_view rest = row.text;
        while (!rest.empty()) {
            std::size_t room = line_width - line.size();
            std::size_t cut = rest.size() <= room ? rest.size() : rest.rfind(' ', room);
            if (cut == std::string_view::npos || cut == 0)
                cut = std::min(rest.find(' '), rest.size());
            text += line + std::string(rest.substr(0, cut)) + "\n";
            rest.remove_prefix(std::min(cut + 1, rest.size()));
            line.assign(text_column, ' ');
        }
    }
    return text;
}

int write_manual_page(int argc, char **argv, std::span<const OptionHelp> table) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    bool replaced = false;
    for (std::string line; std::getline(in, line);) {
        if (line == marker) {
            page << manual_options(table);
            replaced = true;
        } else {
            page << line << '\n';
        }
    }
    if (!in.eof() || !replaced) {
        std::cerr << argv[0] << ": " << argv[1] << ": no line " << marker << '\n';
        return 1;
    }
    std::ofstream out(argv[2]);
    out << page.str();
    out.close();
    return out ? 0 : 1;
}

} // namespace platform
