// The browser's panel loads a saved set back by its CREDITS: the file each
// animal's picture came from, and whether its silhouette did too.
#include "artwork_directory.h"
#include "artwork_files.h"
#include "made_picture.h"
#include "silhouette.h"

#include <gtest/gtest.h>

namespace {

using game::Animal;

// Every pixel is 0. Widening the width first makes the multiplication run in size_t, not int.
bmp::IndexedImage blank(int width, int height) {
    return {width, height, std::vector<std::uint8_t>(std::size_t(width) * height)};
}

// Either a silhouette with an empty reason, or no silhouette and a reason for it; the two
// arguments always change together.
user_art::MadePicture made(Animal animal, bool with_silhouette) {
    constexpr int side = artwork::silhouette_size;
    return {blank(artwork::picture_width(animal), artwork::picture_height(animal)),
            with_silhouette ? std::optional(blank(side, side)) : std::nullopt,
            with_silhouette ? "" : "its border is not one colour",
            {}};
}

// A round trip: credits_text writes two animals and credited_picture must find each again. One has
// a silhouette and one has not, so both wordings of the credit are read.
TEST(CreditedPicture, ReadsBackWhatTheCreditsSay) {
    user_art::UserArtwork artwork;
    user_art::add_to_artwork(artwork, Animal::caribou, "pictures/caribou (1).png",
                             made(Animal::caribou, true));
    // A name that holds the credits' own words.
    user_art::add_to_artwork(artwork, Animal::tiger, "tiger: picture from x.jpg",
                             made(Animal::tiger, false));
    const std::string credits = user_art::credits_text(artwork, "here", "The game's own.\n");

    const auto caribou = user_art::credited_picture(credits, Animal::caribou);
    ASSERT_TRUE(caribou);
    // The folder is gone: only the last part of the path comes back.
    EXPECT_EQ(caribou->file_name, "caribou (1).png");
    EXPECT_TRUE(caribou->with_silhouette);
    const auto tiger = user_art::credited_picture(credits, Animal::tiger);
    ASSERT_TRUE(tiger);
    // The name repeats the wording of a credit line and must still come back whole.
    EXPECT_EQ(tiger->file_name, "tiger: picture from x.jpg");
    EXPECT_FALSE(tiger->with_silhouette);
    // An animal that was never added has no credit.
    EXPECT_FALSE(user_art::credited_picture(credits, Animal::seal));
    EXPECT_FALSE(
        user_art::credited_picture("caribou: picture and silhouette from a.png\n", Animal::caribou))
        << "a line of the game's own credits, not indented, is none of the user's";
}

} // namespace
