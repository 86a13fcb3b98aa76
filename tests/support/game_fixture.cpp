/*
 * Makes artwork whose colours reveal which animal a file belongs to, and sets up a game that uses
 * it. The same colour rules serve for writing the files and for telling tests what pixel to
 * expect, so the two cannot drift apart. Other helpers queue the routes home and find the
 * silhouette by its colour.
 */
#include "game_fixture.h"

#include "bmp_writer.h"
#include "game/animal_spaces.h"
#include "pictures/program_palette.h"
#include "pictures/silhouette_store.h"
#include "platform/graphics.h"

namespace testing_support {

AnimalColours animal_colours(pictures::Animal animal) {
    const int a = static_cast<int>(animal);
    // Both colours stay within 1 to 15, never black. Animal 0 gets 1 and 2; animal 15 has main
    // colour 1 again, but a / 15 shifts its mark to 3, which keeps the pair unique.
    return {1 + a % 15, 1 + (a + 1 + a / 15) % 15};
}

int silhouette_pixel(pictures::Animal animal, int x, int y) {
    if (y < 39)
        return silhouette_colour;
    return x < 20 ? animal_colours(animal).main : animal_colours(animal).mark;
}

void write_crafted_artwork(const ScratchDirectory &directory) {
    for (const auto &row : pictures::silhouette_files) {
        bmp::IndexedImage silhouette{40, 40, std::vector<std::uint8_t>(1600)};
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                silhouette.pixels[y * 40 + x] =
                    static_cast<std::uint8_t>(silhouette_pixel(row.animal, x, y));
        bmp::write_bmp4((directory.path() / row.file).string(), silhouette);
    }
    for (int a = 0; a < pictures::animal_count; ++a) {
        const auto animal = static_cast<pictures::Animal>(a);
        const AnimalColours colours = animal_colours(animal);
        bmp::IndexedImage picture{10, 10, std::vector<std::uint8_t>(100)};
        for (int i = 0; i < 100; ++i)
            picture.pixels[i] = static_cast<std::uint8_t>(i < 50 ? colours.main : colours.mark);
        bmp::write_bmp4((directory.path() / game::space_of(animal).picture_file).string(), picture);
    }
}

void place_animals(KeyScript &script, int first, int end) {
    for (int a = first; a < end; ++a)
        script.keys(route_home(static_cast<pictures::Animal>(a)));
}

std::optional<Position> silhouette_on_screen() {
    std::optional<Position> corner;
    for (int y = 0; y < platform::screen_height && !corner; ++y)
        for (int x = 0; x < platform::screen_width && !corner; ++x) {
            const int c = shown().pixel(x, y);
            // Matches 6, or 9 where it lies over white. The square's top row is all silhouette
            // colour, so the first match row by row is its top-left corner, provided nothing else
            // on the screen uses these colours.
            if (c == silhouette_colour || c == (silhouette_colour ^ 15))
                corner = Position{x, y};
        }
    return corner;
}

void GameTest::SetUp() {
    // The files must exist before load_silhouettes reads them at the end.
    write_crafted_artwork(directory);
    HeadlessTest::SetUp();
    platform::setallpalette(&pictures::program_palette);
    platform::setbkcolor(0);
    pictures::load_silhouettes();
}

} // namespace testing_support
