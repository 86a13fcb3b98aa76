/*
 * Reads who made the icon set and under which licence, and composes the credits text from that.
 * read_source_package takes the facts from the package's two JSON files and refuses a licence
 * other than MIT. credits_text then joins them with the caller's lines for each file, the fixed
 * licence terms and the notices for the two platform files. It writes no file itself; the text is
 * returned.
 */
#include "credits.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artwork {
namespace {

// Both failures, a file that does not open and one that does not parse, come out as
// std::runtime_error naming the path, because the parser's own message does not say which file it
// was reading.
nlohmann::json read_json(const std::filesystem::path &path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception &error) {
        throw std::runtime_error(path.string() + ": " + error.what());
    }
}

constexpr const char *mit_licence_terms =
    R"(Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE.
)";

// The two platform files, made from Debian's font packages. The Hershey
// fonts' terms ask that their acknowledgement travel with data made from
// them; it is quoted as Debian's hershey-fonts-data gives it.
constexpr const char *platform_file_credits = R"(
LITT.CHR
========

The small stroked font LITT.CHR was converted from the simplex roman face of
the Hershey fonts (rowmans.jhf), as packaged by Debian in hershey-fonts-data.
The terms under which that distribution of the Hershey fonts is given read:

 This distribution of the Hershey Fonts may be used by anyone for
 any purpose, commercial or otherwise, providing that:
 	1. The following acknowledgements must be distributed with
 		the font data:
 		- The Hershey Fonts were originally created by Dr.
 			A. V. Hershey while working at the U. S.
 			National Bureau of Standards.
 		- The format of the Font data in this distribution
 			was originally created by
 				James Hurt
 				Cognition, Inc.
 				900 Technology Park Drive
 				Billerica, MA 01821
 				(mit-eddie!ci-dandelion!hurt)
 	2. The font data in this distribution may be converted into
 		any other format *EXCEPT* the format distributed by
 		the U.S. NTIS (which organization holds the rights
 		to the distribution and use of the font data in that
 		particular format). Not that anybody would really
 		*want* to use their format... each point is described
 		in eight bytes as "xxx yyy:", where xxx and yyy are
 		the coordinate values as ASCII numbers.

EGAVGA.BGI
==========

The 8 x 8 character set in the display driver file EGAVGA.BGI was taken from
the console font Lat15-VGA8 of Debian's console-setup-linux. Its copyright file
says: "All console fonts are public domain by nature." The set is in the
public domain too.
)";

} // namespace

SourcePackage read_source_package(const std::filesystem::path &package_dir) {
    // Read outside the try block below, as errors from read_json already name their file.
    const nlohmann::json package = read_json(package_dir / "package.json");
    const nlohmann::json info = read_json(package_dir / "info.json");
    try {
        // A missing key makes at() throw and a value that is not a string makes get throw. Both
        // are JSON exceptions, caught below and reported with the package directory.
        auto text = [](const nlohmann::json &value) { return value.get<std::string>(); };
        // The values are matched to the members by position, and all six are strings, so a swapped
        // pair would still compile. The two names differ in origin: the first is the package's,
        // from package.json, the other the icon set's, from info.json.
        SourcePackage source{text(package.at("name")),
                             text(package.at("version")),
                             text(info.at("name")),
                             text(info.at("author").at("name")),
                             text(info.at("author").at("url")),
                             text(info.at("license").at("spdx"))};
        // An exact comparison: "mit" or "MIT OR Apache-2.0" is refused too. The exception is not a
        // JSON one, so it passes the handler below with its message unchanged.
        if (source.licence != "MIT")
            throw std::runtime_error("the icon set's licence is " + source.licence + ", not MIT");
        return source;
    } catch (const nlohmann::json::exception &error) {
        throw std::runtime_error(package_dir.string() + ": " + error.what());
    }
}

// The order is the introduction, the lines of sources, the licence and the platform files'
// notices. The introduction describes in words how the pictures and silhouettes are made, so a
// change to that process has to be carried over here by hand.
std::string credits_text(const SourcePackage &source, const std::vector<std::string> &sources) {
    std::ostringstream text;
    text << "Artwork\n"
            "=======\n\n"
            "The picture and silhouette files in this directory were made from the icon set\n"
         << source.set_name << " by " << source.author << " (" << source.author_url << "),\n"
         << "as published in the package " << source.package << ' ' << source.version
         << ", under the " << source.licence << " licence below.\n\n"
         << "They are modified versions of the icons: rendered, trimmed to the drawing, scaled,\n"
            "centred, and reduced to the game's 16 colours, each 2 x 2 block a mix of up to\n"
            "four of them; the silhouettes are drawn in one colour with the eyes and other\n"
            "small dark features cut out. The animals whose lines below name a change are\n"
            "drawn from edited icons, or drawn anew in the icon set's style and colours.\n\n"
            "Made from:\n";
    // The lines keep the caller's order, each indented by two spaces; an empty list leaves the
    // "Made from:" heading with nothing under it.
    for (const std::string &line : sources)
        text << "  " << line << '\n';
    // The heading takes the licence's name from source while the terms beneath are always the MIT
    // ones. They agree because read_source_package lets only "MIT" through; a SourcePackage filled
    // in some other way has to keep to that.
    text << "\n"
         << source.licence << " License\n\nCopyright (c) " << source.author << ".\n\n"
         << mit_licence_terms << platform_file_credits;
    return text.str();
}

} // namespace artwork
