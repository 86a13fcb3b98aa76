// The CREDITS file that goes beside the artwork: where the pictures come
// from, that they were changed, and the source's licence.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace artwork {

struct SourcePackage {
    std::string package;    // the npm package's name
    std::string version;    // its installed version
    std::string set_name;   // the icon set's own name
    std::string author;     // the holder of the copyright
    std::string author_url; // where the original artwork is published
    std::string licence;    // SPDX identifier
};

// Reads package.json and info.json of the installed icon set. Throws
// std::runtime_error when they cannot be read or the licence is not MIT, the
// one whose text the credits carry.
SourcePackage read_source_package(const std::filesystem::path &package_dir);

// sources: one line per artwork file, naming its icon.
std::string credits_text(const SourcePackage &source, const std::vector<std::string> &sources);

} // namespace artwork
