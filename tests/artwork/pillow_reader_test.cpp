// The files as an independent reader sees them: Pillow, run by the system's
// Python, must decode every file to exactly the palette indices we meant,
// with the program palette as its colour table. The same run draws the
// contact sheet of the artwork into the build directory.
#include "installed_artwork.h"
#include "pillow_check.h"
#include "scratch_directory.h"

#include "bmp_writer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using pillow_check::pillow_reader;
using pillow_check::ReaderRun;
using pillow_check::write_palette;

// The picture as the reader script expects to find it: NAME.bmp, and NAME.idx
// with the size and the indices.
void write_with_expectation(const std::filesystem::path &directory, const std::string &stem,
                            const bmp::IndexedImage &image) {
    bmp::write_bmp4((directory / (stem + ".bmp")).string(), image);
    pillow_check::write_expectation(directory, stem, image);
}

// Every index in turn, so each width puts every value in both halves of a byte.
bmp::IndexedImage counting(int width, int height) {
    bmp::IndexedImage image{width, height, {}};
    for (int index = 0; index < width * height; ++index)
        image.pixels.push_back(static_cast<std::uint8_t>((index * 7 + index / width) % 16));
    return image;
}

TEST(PillowReader, DecodesCraftedPicturesOfEveryRowPadding) {
    const testing_support::ScratchDirectory directory(
        testing_support::ScratchDirectory::DataFiles::left_out);
    write_palette(directory.path());
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 16, 17})
        for (int height : {1, 3}) {
            std::ostringstream stem;
            stem << "width" << width << "height" << height;
            write_with_expectation(directory.path(), stem.str(), counting(width, height));
        }
    const ReaderRun run = pillow_reader({"check", directory.path()});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("checked 26 files, 0 problems"), std::string::npos) << run.output;
}

TEST(PillowReader, NoticesAPictureThatDecodesToOtherIndices) {
    // The check itself must be able to fail: expect one index that the file does not hold.
    const testing_support::ScratchDirectory directory(
        testing_support::ScratchDirectory::DataFiles::left_out);
    write_palette(directory.path());
    bmp::IndexedImage image = counting(5, 2);
    bmp::write_bmp4((directory.path() / "odd.bmp").string(), image);
    image.pixels[7] ^= 1;
    write_with_expectation(directory.path(), "odd", image);
    bmp::write_bmp4((directory.path() / "odd.bmp").string(), counting(5, 2));
    const ReaderRun run = pillow_reader({"check", directory.path()});
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("odd.bmp: pixel (2, 1)"), std::string::npos) << run.output;
}

TEST(PillowReader, DecodesTheArtworkAndDrawsItsContactSheet) {
    const testing_support::ScratchDirectory directory(
        testing_support::ScratchDirectory::DataFiles::left_out);
    write_palette(directory.path());
    for (const artwork::ArtworkFile &file : installed_artwork())
        write_with_expectation(directory.path(), file.name.substr(0, file.name.size() - 4),
                               file.image);
    const ReaderRun check = pillow_reader({"check", directory.path()});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("checked 32 files, 0 problems"), std::string::npos) << check.output;

    const std::filesystem::path sheet = AK_CONTACT_SHEET;
    std::filesystem::remove(sheet);
    const ReaderRun drawn = pillow_reader({"sheet", directory.path(), sheet});
    EXPECT_EQ(drawn.status, 0) << drawn.output;
    EXPECT_TRUE(std::filesystem::exists(sheet));
}

} // namespace
