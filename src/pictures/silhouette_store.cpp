#include "silhouette_store.h"

#include "bmp_picture.h"
#include "platform/graphics.h"

#include <cstdio>
#include <cstdlib>

namespace pictures {

// clang-format off
const std::array<SilhouetteFile, animal_count> silhouette_files = {{
    // animal                file              load position
    {Animal::caribou,      "wcaribou.bmp",   0,  0},
    {Animal::polar_bear,   "wpolarb.bmp",   50,  0},
    {Animal::beaver,       "wbeaver.bmp",  100,  0},
    {Animal::deer,         "wdeer.bmp",    150,  0},
    {Animal::camel,        "wcamel.bmp",   200,  0},
    {Animal::hippopotamus, "whippo.bmp",   250,  0},
    {Animal::kangaroo,     "wkangru.bmp",  300,  0},
    {Animal::moose,        "wmoose.bmp",   350,  0},
    {Animal::penguin,      "wpenguin.bmp", 400,  0},
    {Animal::rabbit,       "wrabbit.bmp",  450,  0},
    {Animal::seal,         "wseal.bmp",    500,  0},
    {Animal::skunk,        "wskunk.bmp",   550,  0},
    {Animal::squirrel,     "wsqurl.bmp",   599,  0},
    {Animal::tiger,        "wtiger.bmp",     0, 50},
    {Animal::elephant,     "welfant.bmp",   50, 50},
    {Animal::giraffe,      "wgiraffe.bmp", 100, 50},
}};
// clang-format on

SilhouetteStore silhouette_store;

namespace {
constexpr int block_extent = 40; // a block reaches 40 pixels right and down: 41 x 41
}

void load_silhouettes() {
    platform::clearviewport();
    for (const SilhouetteFile &row : silhouette_files) {
        const int right = row.x + block_extent, bottom = row.y + block_extent;
        draw_bmp_picture(row.file, row.x, row.y);
        void *block = std::malloc(platform::imagesize(row.x, row.y, right, bottom));
        if (!block) {
            // Every later step draws from the slots, so none may stay empty.
            std::fprintf(stderr, "korvalembitrus: out of memory loading %s\n", row.file);
            platform::closegraph();
            std::exit(1);
        }
        platform::getimage(row.x, row.y, right, bottom, block);
        platform::putimage(row.x, row.y, block, platform::XOR_PUT);
        silhouette_store.slots[static_cast<int>(row.animal)] = block;
    }
}

void toggle_silhouette(Animal animal, std::int16_t x, std::int16_t y) {
    platform::putimage(x, y, silhouette_store.slots[static_cast<int>(animal)], platform::XOR_PUT);
}

void release_silhouettes() {
    for (void *&block : silhouette_store.slots) {
        std::free(block);
        block = nullptr;
    }
}

} // namespace pictures
