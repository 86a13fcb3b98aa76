#include "game_fixture.h"

#include "bmp_writer.h"
#include "game/animal_spaces.h"
#include "pictures/program_palette.h"
#include "pictures/silhouette_store.h"
#include "platform/graphics.h"

namespace testing_support {

int picture_colour(pictures::Animal animal) {
    return 1 + static_cast<int>(animal) % 14;
}

void write_crafted_artwork(const ScratchDirectory &directory) {
    const bmp::IndexedImage silhouette{40, 40, std::vector<std::uint8_t>(1600, silhouette_colour)};
    for (const auto &row : pictures::silhouette_files)
        bmp::write_bmp4((directory.path() / row.file).string(), silhouette);
    for (int a = 0; a < pictures::animal_count; ++a) {
        const auto animal = static_cast<pictures::Animal>(a);
        const bmp::IndexedImage picture{
            10, 10,
            std::vector<std::uint8_t>(100, static_cast<std::uint8_t>(picture_colour(animal)))};
        bmp::write_bmp4((directory.path() / game::space_of(animal).picture_file).string(), picture);
    }
}

std::optional<Position> silhouette_on_screen() {
    std::optional<Position> corner;
    for (int y = 0; y < 480 && !corner; ++y)
        for (int x = 0; x < 640 && !corner; ++x) {
            const int c = shown().pixel(x, y);
            if (c == silhouette_colour || c == (silhouette_colour ^ 15))
                corner = Position{x, y};
        }
    return corner;
}

void GameTest::SetUp() {
    write_crafted_artwork(directory);
    HeadlessTest::SetUp();
    platform::setallpalette(&pictures::program_palette);
    platform::setbkcolor(0);
    pictures::load_silhouettes();
}

} // namespace testing_support
