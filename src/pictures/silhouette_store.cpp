/*
 * Uses the screen as a workbench: each picture is drawn, copied into a heap block and wiped off
 * again, and the blocks then serve toggle_silhouette from load_silhouettes until
 * release_silhouettes.
 */
#include "silhouette_store.h"

#include "bmp_picture.h"
#include "platform/fatal_exit.h"
#include "platform/graphics.h"

#include <cstdlib>

namespace pictures {

SilhouetteStore silhouette_store;

namespace {
// Block corners are inclusive, so 41 pixels from x = 50 end at 90.
constexpr int block_extent = silhouette_size - 1; // from the left column to the right one
}

void load_silhouettes() {
    platform::clearviewport();
    for (const SilhouetteFile &row : silhouette_files) {
        const int right = row.x + block_extent, bottom = row.y + block_extent;
        draw_bmp_picture(row.file, row.x, row.y);
        void *block = std::malloc(platform::imagesize(row.x, row.y, right, bottom));
        if (!block) {
            // Every later step draws from the slots, so none may stay empty.
            platform::fatal_exit("out of memory loading %s", row.file);
        }
        platform::getimage(row.x, row.y, right, bottom, block);
        // XOR with the pixels just captured leaves 0 in the square.
        platform::putimage(row.x, row.y, block, platform::XOR_PUT);
        // Indexed by the animal's number, not the row's: the beaver, third in the table, fills
        // slot 12.
        silhouette_store.slots[static_cast<int>(row.animal)] = block;
    }
}

void toggle_silhouette(Animal animal, std::int16_t x, std::int16_t y) {
    platform::putimage(x, y, silhouette_store.slots[static_cast<int>(animal)], platform::XOR_PUT);
}

void release_silhouettes() {
    for (void *&block : silhouette_store.slots) {
        std::free(block);
        // A second release then does nothing, as free ignores null.
        block = nullptr;
    }
}

} // namespace pictures
