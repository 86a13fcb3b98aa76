/*
 * Turns one table of options into two forms: the wrapped text for --help and a roff section for
 * the manual page. help_lines pads the option words to a column and lets filled_lines wrap the
 * phrase after them. write_manual_page reads a template, replaces each marker line with its
 * section and writes the page only once every marker has been found.
 */
#include "option_help.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// Where each option's text starts, and how wide a line of --help is.
constexpr std::size_t text_column = 23;
constexpr std::size_t line_width = 79;

// The template's line that the options take the place of.
constexpr const char *marker =
    ".\\\" OPTIONS: written here by the build from the table that --help prints";

// "-f, --fullscreen": the words that give the option, with its value's name.
std::string option_words(const OptionHelp &row) {
    // Four spaces stand in for "-f, ", so the long names line up.
    std::string words = row.short_name ? std::string("-") + row.short_name + ", " : "    ";
    words += std::string("--") + row.name;
    if (row.argument)
        words += std::string(" ") + row.argument;
    return words;
}

std::string manual_options(std::span<const OptionHelp> table) {
    std::string section;
    for (const OptionHelp &row : table) {
        // .BR sets its arguments in bold and roman by turns, so the quoted separator must stay a
        // single argument between the two names.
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

std::string roff(const std::string &text) {
    std::string out;
    for (char c : text) {
        if (c == '-' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}

// `line` is the start of the first output line; later lines start with `continued` spaces instead.
// It must not be longer than line_width, because `room` is unsigned.
std::string filled_lines(std::string line, std::string_view rest, std::size_t continued) {
    std::string text;
    while (!rest.empty()) {
        std::size_t room = line_width - line.size();
        // The search includes position `room` itself: with 56 columns free, a space at index 56
        // lets exactly 56 characters fit.
        std::size_t cut = rest.size() <= room ? rest.size() : rest.rfind(' ', room);
        // A word too long for the room is not split; it runs past the margin up to the next space
        // or the end.
        if (cut == std::string_view::npos || cut == 0)
            cut = std::min(rest.find(' '), rest.size());
        text += line + std::string(rest.substr(0, cut)) + "\n";
        rest.remove_prefix(std::min(cut + 1, rest.size()));
        line.assign(continued, ' ');
    }
    return text;
}

std::string help_lines(std::span<const OptionHelp> table) {
    std::string text;
    for (const OptionHelp &row : table) {
        std::string line = "  " + option_words(row);
        // "  -f, --fullscreen" is 18 long and is padded to 23; longer words still get one space
        // before the text.
        line.resize(std::max(line.size() + 1, text_column), ' ');
        text += filled_lines(line, row.text, text_column);
    }
    return text;
}

int write_manual_page(int argc, char **argv, std::span<const OptionHelp> table,
                      std::span<const ManualSection> more) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " TEMPLATE OUTPUT\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    std::ostringstream page;
    std::vector<ManualSection> sections = {
        {marker, manual_options(table)}
    };
    sections.insert(sections.end(), more.begin(), more.end());
    std::vector<bool> replaced(sections.size());
    for (std::string line; std::getline(in, line);) {
        const auto section = std::find_if(sections.begin(), sections.end(),
                                          [&](const ManualSection &s) { return line == s.marker; });
        if (section == sections.end()) {
            page << line << '\n';
            continue;
        }
        page << section->text;
        replaced[section - sections.begin()] = true;
    }
    // A template that could not be opened never reaches end of file, so it fails here too, before
    // the output file is touched.
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (!in.eof() || !replaced[i]) {
            std::cerr << argv[0] << ": " << argv[1] << ": no line " << sections[i].marker << '\n';
            return 1;
        }
    std::ofstream out(argv[2]);
    out << page.str();
    // Closing flushes the buffer, so a late write error still shows in the status returned below.
    out.close();
    return out ? 0 : 1;
}

} // namespace platform
