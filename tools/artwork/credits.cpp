#include "credits.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace artwork {
namespace {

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

} // namespace

SourcePackage read_source_package(const std::filesystem::path &package_dir) {
    const nlohmann::json package = read_json(package_dir / "package.json");
    const nlohmann::json info = read_json(package_dir / "info.json");
    try {
        auto text = [](const nlohmann::json &value) { return value.get<std::string>(); };
        SourcePackage source{text(package.at("name")),
                             text(package.at("version")),
                             text(info.at("name")),
                             text(info.at("author").at("name")),
                             text(info.at("author").at("url")),
                             text(info.at("license").at("spdx"))};
        if (source.licence != "MIT")
            throw std::runtime_error("the icon set's licence is " + source.licence + ", not MIT");
        return source;
    } catch (const nlohmann::json::exception &error) {
        throw std::runtime_error(package_dir.string() + ": " + error.what());
    }
}

std::string credits_text(const SourcePackage &source, const std::vector<std::string> &sources) {
    std::ostringstream text;
    text << "Artwork\n"
            "=======\n\n"
            "The picture and silhouette files in this directory were made from the icon set\n"
         << source.set_name << " by " << source.author << " (" << source.author_url << "),\n"
         << "as published in the package " << source.package << ' ' << source.version
         << ", under the " << source.licence << " licence below.\n\n"
         << "They are modified versions of the icons: rendered, trimmed to the drawing, scaled,\n"
            "centred, and reduced to the game's 16 colours with a checkerboard mix of two\n"
            "colours for each source colour; the silhouettes are drawn in one colour with the\n"
            "eyes and other small dark features cut out; the deer is drawn without antlers.\n\n"
            "Made from:\n";
    for (const std::string &line : sources)
        text << "  " << line << '\n';
    text << "\n"
         << source.licence << " License\n\nCopyright (c) " << source.author << ".\n\n"
         << mit_licence_terms;
    return text.str();
}

} // namespace artwork
