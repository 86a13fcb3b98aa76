// The sixteen silhouettes, held as image blocks and drawn by exclusive-or.
#pragma once

#include "animal.h"
#include "silhouette_files.h"

#include <array>
#include <cstdint>

namespace pictures {

// A silhouette's width and height on the screen, in pixels.
inline constexpr int silhouette_size = 41;

// One 41 x 41 image block per animal; null while a slot is empty.
struct SilhouetteStore {
    std::array<void *, animal_count> slots{};
};

extern SilhouetteStore silhouette_store;

void load_silhouettes();
// XOR-draws the animal's silhouette with its top-left corner at (x, y); a
// second call at the same place takes it away again.
void toggle_silhouette(Animal animal, std::int16_t x, std::int16_t y);
void release_silhouettes();

} // namespace pictures
