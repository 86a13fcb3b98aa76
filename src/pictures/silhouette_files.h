// The sixteen silhouette files and where each is loaded: a table apart from
// the store's drawing, so that the build-time tools can name the files.
#pragma once

#include "animal.h"

#include <array>
#include <cstdint>

namespace pictures {

struct SilhouetteFile {
    Animal animal;
    const char *file;
    std::int16_t x, y; // load position: where the file is drawn and captured
};

extern const std::array<SilhouetteFile, animal_count> silhouette_files;

// The animal's row of silhouette_files (every animal has exactly one).
const SilhouetteFile &silhouette_file_of(Animal animal);

} // namespace pictures
