/*
 * These tests check the finished artwork set against the game's own tables: file names and their
 * order, placement on the screen, brightness, silhouette shape and credits. The expected names are
 * collected from the game's lookups before the tests start. Each image test then fetches its
 * pictures by name from the one set that installed_artwork builds on first use and all tests
 * share, so no test may change it. Painted pixels are those whose palette entry is not 0, and the
 * geometry checks rest on that.
 */
#include "credits.h"
#include "game/animal_spaces.h"
#include "installed_artwork.h"
#include "picture.h"
#include "pictures/program_palette.h"
#include "pictures/silhouette_store.h"
#include "pixel_box.h"
#include "platform/ega_colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using artwork::ArtworkFile;

// The reference points into the shared static vector, so it stays valid for the whole run. An
// unknown name throws, which fails the calling test with the name in its message instead of
// dereferencing the end iterator.
const ArtworkFile &file_named(const std::string &name) {
    const std::vector<ArtworkFile> &files = installed_artwork();
    const auto found = std::find_if(files.begin(), files.end(),
                                    [&](const ArtworkFile &file) { return file.name == name; });
    if (found == files.end())
        throw std::runtime_error("no artwork file " + name);
    return *found;
}

using Extent = pixel_box::Box;

// Of the pixels that are not colour 0; {0, 0, -1, -1} when there are none.
Extent painted_extent(const bmp::IndexedImage &image) {
    // The box's right and bottom are inclusive: art filling a 40-pixel image gives 0 and 39. The
    // fallback box has right = -1, so a caller can tell a blank image by a negative right edge.
    return pixel_box::find(image.width, image.height,
                           [&](int x, int y) { return image.pixels[y * image.width + x] != 0; })
        .value_or(Extent{0, 0, -1, -1});
}

// Pixels of colour 0 that the background around the picture does not reach.
int enclosed_holes(const bmp::IndexedImage &image) {
    // Returns a count of pixels, not of separate holes. It flood-fills colour 0 inwards from the
    // border, and whatever colour 0 is left unmarked must be enclosed by paint.
    std::vector<bool> outside(image.pixels.size());
    std::vector<int> todo;
    // Every border pixel is a seed, because art that touches the edges can split the background
    // into regions that one corner would not reach.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (x == 0 || y == 0 || x + 1 == image.width || y + 1 == image.height)
                todo.push_back(y * image.width + x);
    while (!todo.empty()) {
        const int index = todo.back();
        todo.pop_back();
        // Pixels are marked when popped, not when pushed, so an index can be on the stack several
        // times. Skipping the marked ones here is what makes the loop end.
        if (outside[index] || image.pixels[index] != 0)
            continue;
        outside[index] = true;
        const int x = index % image.width;
        const int y = index / image.width;
        // Only the four direct neighbours are followed, so background does not leak through a
        // diagonal gap between painted pixels. The x checks keep index - 1 and index + 1 from
        // wrapping into the neighbouring row.
        if (x > 0)
            todo.push_back(index - 1);
        if (x + 1 < image.width)
            todo.push_back(index + 1);
        if (y > 0)
            todo.push_back(index - image.width);
        if (y + 1 < image.height)
            todo.push_back(index + image.width);
    }
    int holes = 0;
    for (std::size_t index = 0; index < image.pixels.size(); ++index)
        holes += image.pixels[index] == 0 && !outside[index];
    return holes;
}

using game::Animal;

std::string picture_file(Animal animal) {
    return game::space_of(animal).picture_file;
}

std::string silhouette_file(Animal animal) {
    return pictures::silhouette_file_of(animal).file;
}

// The game's names, in Animal order.
std::vector<std::string> names_of(std::string (*file)(Animal)) {
    // The cast relies on the Animal values running from 0 to animal_count - 1 without gaps.
    std::vector<std::string> names;
    for (int animal = 0; animal < game::animal_count; ++animal)
        names.push_back(file(static_cast<Animal>(animal)));
    return names;
}

const std::vector<std::string> picture_files = names_of(picture_file);
const std::vector<std::string> silhouette_files = names_of(silhouette_file);

TEST(ArtworkSet, HoldsThePicturesThenTheSilhouettesUnderTheGamesFileNames) {
    std::vector<std::string> names;
    for (const ArtworkFile &file : installed_artwork())
        names.push_back(file.name);
    // Comparing whole vectors makes a missing, extra, repeated or reordered file fail, not just a
    // wrong name.
    std::vector<std::string> expected = picture_files;
    expected.insert(expected.end(), silhouette_files.begin(), silhouette_files.end());
    EXPECT_EQ(names, expected);
}

TEST(ArtworkSet, PicturesFillTheRestOfTheScreenWithTheArtCentredOnColourZero) {
    // Art drawn near black turns into colour 0 too, so its extent on the
    // picture may fall a pixel or two short of the rendered art's.
    for (const game::AnimalSpace &space : game::animal_spaces) {
        SCOPED_TRACE(space.picture_file);
        const bmp::IndexedImage &image = file_named(space.picture_file).image;
        // Each ends left of column 490, on the bottom row.
        EXPECT_EQ(space.picture_x + image.width, 490);
        EXPECT_EQ(space.picture_y + image.height, 480);
        const Extent art = painted_extent(image);
        // A blank picture has right = -1. Stopping here keeps the margin checks below from
        // reporting on a box that does not exist.
        ASSERT_GE(art.right, 0);
        // The art has to span at least one axis, give or take two pixels at each end: in a picture
        // 340 wide, left is at most 2 and right at least 337.
        EXPECT_TRUE((art.left <= 2 && art.right >= image.width - 3) ||
                    (art.top <= 2 && art.bottom >= image.height - 3));
        // Compares the margins on opposite sides. With width 340, left 10 and right 328, the
        // margins are 10 and 11, which is within the tolerance of 2.
        EXPECT_NEAR(art.left, image.width - 1 - art.right, 2);
        EXPECT_NEAR(art.top, image.height - 1 - art.bottom, 2);
    }
}

// Relative luminance against black, of a colour in 0..255 sRGB.
double contrast_with_black(int r, int g, int b) {
    auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // Both luminances get 0.05 added before dividing, and black's own is 0. Black therefore gives
    // 1, white gives 21, and a ratio of 3 needs a luminance of 0.1.
    return (0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b) + 0.05) / 0.05;
}

TEST(ArtworkSet, PicturesShowWhatStandsOutFromBlackStandingOut) {
    // Every 2 x 2 block whose source stands out from the black screen by 3:1
    // shows a mix that does too, but for a few where areas meet.
    const std::vector<artwork::PictureSource> sources =
        artwork::picture_sources(artwork::IconSet(icon_package_dir / "icons.json"));
    for (const artwork::PictureSource &source : sources) {
        SCOPED_TRACE(picture_file(source.animal));
        // The source is rendered at the size the set used, so one x, y pair addresses the same
        // spot in both images.
        const artwork::RgbaImage wanted =
            artwork::picture_source(source.drawing, source.width, source.height);
        const bmp::IndexedImage &shown = file_named(picture_file(source.animal)).image;
        int bright_blocks = 0, dim_blocks = 0;
        // Blocks start at even coordinates and do not overlap. The bounds leave out a last odd row
        // or column, which could not fill a block.
        for (int y = 0; y + 1 < wanted.height; y += 2)
            for (int x = 0; x + 1 < wanted.width; x += 2) {
                bool bright = true;
                double light = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        const artwork::Rgba &p = wanted.at(x + dx, y + dy);
                        // All four source pixels must be opaque and bright, so blocks on a soft or
                        // dark edge are not counted at all.
                        bright = bright && p.a == 255 && contrast_with_black(p.r, p.g, p.b) >= 3;
                        const platform::Rgb c = platform::ega_to_rgb(
                            pictures::program_palette
                                .colors[shown.pixels[(y + dy) * shown.width + x + dx]]);
                        // Turns the contrast ratio back into luminance before averaging, since
                        // light adds up linearly and ratios do not. Two white and two black pixels
                        // average 0.5, which the test below turns into a ratio of 11.
                        light += (contrast_with_black(c.r, c.g, c.b) * 0.05 - 0.05) / 4;
                    }
                if (!bright)
                    continue;
                ++bright_blocks;
                dim_blocks += (light + 0.05) / 0.05 < 3;
            }
        // At most 2% of the bright blocks may be dim, in whole numbers to avoid rounding: 1000
        // bright blocks allow 20 dim ones.
        EXPECT_LE(dim_blocks * 100, bright_blocks * 2) << dim_blocks << " of " << bright_blocks;
    }
}

TEST(ArtworkSet, SilhouettesAreFortyPixelsOfOneColourWithFeaturesCutOut) {
    for (const std::string &name : silhouette_files) {
        SCOPED_TRACE(name);
        const bmp::IndexedImage &image = file_named(name).image;
        EXPECT_EQ(image.width, 40);
        EXPECT_EQ(image.height, 40);
        // The set must hold both entries and no other, so a blank square, a solid square and a
        // stray third colour all fail.
        EXPECT_EQ(std::set<std::uint8_t>(image.pixels.begin(), image.pixels.end()),
                  (std::set<std::uint8_t>{0, 15}));
        const Extent art = painted_extent(image);
        // Unlike the pictures, silhouettes get no tolerance: one axis must run from the first
        // pixel to the last.
        EXPECT_TRUE((art.left == 0 && art.right == 39) || (art.top == 0 && art.bottom == 39));
        // A notch open to the surrounding background does not count; at least one pixel must be
        // cut out inside the shape.
        EXPECT_GT(enclosed_holes(image), 0);
    }
}

TEST(ArtworkSet, TheDeerHasNoAntlersAndTheCaribouIsNotTheDeer) {
    // The antlers make the caribou taller than it is long; the doe, with no
    // antlers, is scaled to its length and does not fill the height.
    EXPECT_NE(file_named(picture_file(Animal::deer)).image.pixels,
              file_named(picture_file(Animal::caribou)).image.pixels);
    EXPECT_NE(file_named(silhouette_file(Animal::deer)).image.pixels,
              file_named(silhouette_file(Animal::caribou)).image.pixels);
    const Extent caribou = painted_extent(file_named(silhouette_file(Animal::caribou)).image);
    const Extent deer = painted_extent(file_named(silhouette_file(Animal::deer)).image);
    // Both ends are inclusive, so a difference of 39 means all 40 rows are used.
    EXPECT_EQ(caribou.bottom - caribou.top, 39);
    EXPECT_LT(deer.bottom - deer.top, 39);
}

TEST(ArtworkSet, CreditsNameTheSourceItsLicenceAndTheChanges) {
    const artwork::SourcePackage source = artwork::read_source_package(icon_package_dir);
    EXPECT_EQ(source.package, "@iconify-json/fluent-emoji-flat");
    EXPECT_EQ(source.licence, "MIT");
    const std::string text = artwork::credits_text(source, artwork::artwork_sources());
    // Each part is looked for anywhere in the text, in no set order. The version is taken from the
    // package read above, so a newer icon set does not break the test.
    for (const std::string &part :
         {std::string("Fluent Emoji Flat"), "@iconify-json/fluent-emoji-flat " + source.version,
          std::string("modified"), std::string("MIT License"),
          std::string("Copyright (c) Microsoft Corporation."),
          std::string("Permission is hereby granted, free of charge"),
          std::string("THE SOFTWARE IS PROVIDED \"AS IS\""),
          picture_file(Animal::deer) + ": deer, drawn anew side-on",
          silhouette_file(Animal::polar_bear) + ": polar-bear, drawn anew side-on",
          picture_file(Animal::moose) + ": moose, drawn anew side-on",
          picture_file(Animal::squirrel) + ": chipmunk",
          silhouette_file(Animal::camel) + ": two-hump-camel",
          // The platform files: the Hershey fonts' acknowledgement, and the console font.
          std::string("LITT.CHR"), std::string("originally created by Dr.\n \t\t\tA. V. Hershey"),
          std::string("900 Technology Park Drive"), std::string("EGAVGA.BGI"),
          std::string("public domain")}) {
        SCOPED_TRACE(part);
        EXPECT_NE(text.find(part), std::string::npos);
    }
    // The newline and two spaces tie the name to the start of an indented line, so a mention in
    // running text is not enough.
    for (const std::string &name : picture_files)
        EXPECT_NE(text.find("\n  " + name + ": "), std::string::npos) << name;
    for (const std::string &name : silhouette_files)
        EXPECT_NE(text.find("\n  " + name + ": "), std::string::npos) << name;
}

} // namespace
