/*
 * Pairs each animal with its silhouette's file and load position, and finds a row by comparing
 * animals, because the table's order differs from the enumeration's and an animal's number is no
 * index into it.
 */
#include "silhouette_files.h"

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

const SilhouetteFile &silhouette_file_of(Animal animal) {
    // Starting at the first row keeps the pointer valid throughout: an animal without a row would
    // get the caribou's, not a null dereference.
    const SilhouetteFile *found = silhouette_files.data();
    for (const SilhouetteFile &row : silhouette_files)
        if (row.animal == animal)
            found = &row;
    return *found;
}

} // namespace pictures
