// The artwork set made from the installed icon set, made once per test program.
#pragma once

#include "artwork_set.h"

#include <filesystem>
#include <vector>

inline const std::filesystem::path icon_package_dir = AK_ICON_PACKAGE_DIR;

inline const std::vector<artwork::ArtworkFile> &installed_artwork() {
    static const std::vector<artwork::ArtworkFile> files =
        artwork::make_artwork_set(artwork::IconSet(icon_package_dir / "icons.json"));
    return files;
}
