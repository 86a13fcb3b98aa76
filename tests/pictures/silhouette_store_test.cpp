// Loading the sixteen silhouettes, drawing them by exclusive-or, releasing them.
#include "game_fixture.h"
#include "headless_session.h"
#include "picture_files.h"
#include "pictures/animal.h"
#include "pictures/silhouette_store.h"
#include "platform/graphics.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

namespace {

using namespace testing_support;
using pictures::Animal;
using pictures::silhouette_files;
using pictures::silhouette_store;
using pictures::toggle_silhouette;

// A silhouette file per animal: a 40 x 40 picture whose top row is marked
// with the animal's two colours, so a block in the wrong slot shows.
bmp::IndexedImage crafted_silhouette(Animal animal) {
    bmp::IndexedImage image{40, 40, std::vector<std::uint8_t>(1600, 15)};
    const AnimalColours colours = animal_colours(animal);
    for (int x = 0; x < 40; ++x)
        image.pixels[x] = static_cast<std::uint8_t>(x < 20 ? colours.main : colours.mark);
    image.pixels[20 * 40 + 20] = 0; // an eye cut out
    return image;
}

class Store : public HeadlessTest {
  protected:
    void SetUp() override {
        for (const auto &row : silhouette_files)
            directory.write_file(row.file, bmp_file(crafted_silhouette(row.animal)));
        HeadlessTest::SetUp();
    }
};

TEST_F(Store, LoadingLeavesNothingOnTheScreenAndFillsEverySlot) {
    platform::setcolor(15);
    platform::rectangle(300, 300, 310, 310); // cleared by the loading
    pictures::load_silhouettes();
    EXPECT_EQ(count_colour(0), platform::screen_width * platform::screen_height);
    for (void *block : silhouette_store.slots)
        EXPECT_NE(block, nullptr);
}

TEST_F(Store, EachBlockIsItsAnimalsPictureWithABackgroundEdgeRightAndBelow) {
    pictures::load_silhouettes();
    for (int a = 0; a < pictures::animal_count; ++a) {
        const auto animal = static_cast<Animal>(a);
        const bmp::IndexedImage image = crafted_silhouette(animal);
        toggle_silhouette(animal, 300, 200);
        bool same = true;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                const int expected = x < 40 && y < 40 ? image.pixels[y * 40 + x] : 0;
                same = same && shown().pixel(300 + x, 200 + y) == expected;
            }
        EXPECT_TRUE(same) << "animal " << a;
        toggle_silhouette(animal, 300, 200);
    }
}

// The squirrel stands at 599: its block ends on the last column.
TEST_F(Store, TheSquirrelsBlockEndsOnTheLastColumn) {
    pictures::load_silhouettes();
    toggle_silhouette(Animal::squirrel, 599, 0);
    EXPECT_EQ(shown().pixel(638, 39), 15);
    EXPECT_EQ(shown().pixel(639, 39), 0);
}

// Files of other sizes than the usual 40 x 40, each for the caribou at (0, 0):
// a block holds 41 x 41 pixels, and what a larger file draws beyond its
// block stays on the screen after loading.
class OddSizedSilhouette : public Store {
  protected:
    void write_caribou(int size) {
        directory.write_file("wcaribou.bmp",
                             bmp_file({size, size, std::vector<std::uint8_t>(size * size, 15)}));
        pictures::load_silhouettes();
    }
};

TEST_F(OddSizedSilhouette, TheBlockHoldsFortyOneByFortyOnePixels) {
    write_caribou(41);
    toggle_silhouette(Animal::caribou, 300, 200);
    EXPECT_EQ(count_colour(15, {300, 200, 340, 240}), 41 * 41);
    EXPECT_EQ(count_colour(15), 41 * 41);
}

TEST_F(OddSizedSilhouette, ALargerFileLeavesWhatLiesOutsideItsBlockOnTheScreen) {
    write_caribou(45);
    EXPECT_EQ(count_colour(15, {0, 0, 40, 40}), 0) << "the block is taken off again";
    EXPECT_EQ(count_colour(15), 45 * 45 - 41 * 41);
}

TEST_F(Store, TwoTogglesRestoreEveryPixelWherever) {
    pictures::load_silhouettes();
    platform::setcolor(15);
    for (int x = 0; x < platform::screen_width; x += 7)
        platform::rectangle(x, 0, x + 3, 479); // stripes under the silhouette
    const auto before = shown().pixels;
    const std::pair<int, int> positions[] = {
        {240,   220  },
        {0,     0    },
        {599,   439  },
        {600,   100  },
        {-5,    100  },
        {100,   -5   },
        {100,   460  },
        {100,   480  },
        {-3000, 30000}
    };
    for (auto [x, y] : positions) {
        toggle_silhouette(Animal::tiger, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y));
        toggle_silhouette(Animal::tiger, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(y));
        EXPECT_TRUE(shown().pixels == before) << x << "," << y;
    }
}

TEST_F(Store, AnOverlappedPixelShowsTheExclusiveOrOfBothColours) {
    pictures::load_silhouettes();
    platform::putpixel(250, 230, 9);
    platform::putpixel(260, 240, 9); // under the cut-out eye
    toggle_silhouette(Animal::seal, 240, 220);
    EXPECT_EQ(shown().pixel(250, 230), 9 ^ 15);
    EXPECT_EQ(shown().pixel(260, 240), 9) << "a pixel of value 0 leaves the screen alone";
}

TEST_F(Store, ReleaseEmptiesEverySlotAndAnEmptyStoreFreesNothing) {
    pictures::release_silhouettes(); // empty: nothing to free
    pictures::load_silhouettes();
    pictures::release_silhouettes();
    for (void *block : silhouette_store.slots)
        EXPECT_EQ(block, nullptr);
    pictures::release_silhouettes(); // a second release frees nothing twice
}

TEST_F(Store, AMissingFileStillFillsItsSlotWithWhatTheScreenHolds) {
    std::filesystem::remove(directory.path() / "wtiger.bmp");
    pictures::load_silhouettes();
    EXPECT_NE(silhouette_store.slots[static_cast<int>(Animal::tiger)], nullptr);
    const auto before = shown().pixels;
    toggle_silhouette(Animal::tiger, 240, 220);
    EXPECT_TRUE(shown().pixels == before) << "an empty block draws nothing";
}

} // namespace
