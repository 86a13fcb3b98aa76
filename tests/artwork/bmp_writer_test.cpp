/*
 * These tests pin down the 4-bit BMP encoder and decoder byte by byte. Small pictures go through
 * encode_bmp4, and the header, colour table, row order and padding are checked at known offsets.
 * Later tests build on that: the file writer is compared with the encoder's bytes, and the decoder
 * is fed the encoder's output, first intact and then with single bytes changed. A fault in the
 * encoder can therefore make tests further down fail as well.
 */
#include "bmp_writer.h"
#include "bytes.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

using testing_support::u16_at;
using testing_support::u32_at;
namespace layout = pictures::bmp_layout;

// The width is widened before the multiplication, so the product is computed as size_t and not as
// int.
bmp::IndexedImage filled(int width, int height, std::uint8_t value) {
    return {width, height,
            std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, value)};
}

// The format's own offsets, written out: the writer and the picture reader
// place every field by pictures/bmp_layout.h, and here a wrong entry of it shows.
TEST(BmpWriter, HeadersDescribeAnUncompressedFourBitPicture) {
    // Three pixels take 2 bytes, padded to 4, and two rows make 8. The pixels start after 14 bytes
    // of file header, 40 of picture header and 16 colours of 4 bytes, which is 118, so the whole
    // file is 126 bytes.
    const std::vector<std::uint8_t> file = bmp::encode_bmp4(filled(3, 2, 5));
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(u32_at(file, 2), file.size());
    EXPECT_EQ(u32_at(file, 10), 118u);
    EXPECT_EQ(bmp::pixel_data_offset, 118u);
    EXPECT_EQ(u32_at(file, 14), 40u);
    EXPECT_EQ(u32_at(file, 18), 3u);
    EXPECT_EQ(u32_at(file, 22), 2u); // positive: bottom-up
    EXPECT_EQ(u16_at(file, 26), 1);
    EXPECT_EQ(u16_at(file, 28), 4);
    EXPECT_EQ(u32_at(file, 30), 0u);
    EXPECT_EQ(u32_at(file, 34), 8u); // two rows of 4 bytes
    EXPECT_EQ(u32_at(file, 46), 16u);
}

TEST(BmpWriter, ColourTableShowsTheProgramPalette) {
    const std::vector<std::uint8_t> file = bmp::encode_bmp4(filled(1, 1, 0));
    auto entry = [&](int index) {
        // A colour table entry is stored as blue, green, red and a zero byte. The lambda turns it
        // round so that the expectations read as R, G, B.
        const std::size_t at = layout::colour_table + 4 * index;
        return std::vector<int>{file[at + 2], file[at + 1], file[at], file[at + 3]}; // R G B 0
    };
    // The program palette swaps the EGA entries 1 and 4, 7 and 8, 9 and 12, 11 and 14.
    EXPECT_EQ(entry(0), (std::vector<int>{0x00, 0x00, 0x00, 0}));
    EXPECT_EQ(entry(1), (std::vector<int>{0xAA, 0x00, 0x00, 0}));
    EXPECT_EQ(entry(4), (std::vector<int>{0x00, 0x00, 0xAA, 0}));
    EXPECT_EQ(entry(6), (std::vector<int>{0xAA, 0x55, 0x00, 0}));
    EXPECT_EQ(entry(7), (std::vector<int>{0x55, 0x55, 0x55, 0}));
    EXPECT_EQ(entry(8), (std::vector<int>{0xAA, 0xAA, 0xAA, 0}));
    EXPECT_EQ(entry(11), (std::vector<int>{0xFF, 0xFF, 0x55, 0}));
    EXPECT_EQ(entry(14), (std::vector<int>{0x55, 0xFF, 0xFF, 0}));
    EXPECT_EQ(entry(15), (std::vector<int>{0xFF, 0xFF, 0xFF, 0}));
}

TEST(BmpWriter, RowsRunBottomUpWithTheLeftPixelInTheHighBits) {
    const bmp::IndexedImage image{
        3, 2, {1, 2, 3, 13, 14, 15}
    };
    const std::vector<std::uint8_t> file = bmp::encode_bmp4(image);
    // Taking everything up to the end of the file also shows that nothing follows the last row.
    const std::vector<std::uint8_t> pixels(file.begin() + bmp::pixel_data_offset, file.end());
    // The bottom row 13, 14, 15 comes first as DE F0 and two padding bytes, then the top row 1, 2,
    // 3 as 12 30. An odd last pixel leaves its low four bits zero.
    EXPECT_EQ(pixels, (std::vector<std::uint8_t>{0xDE, 0xF0, 0, 0, 0x12, 0x30, 0, 0}));
}

TEST(BmpWriter, EveryRowIsPaddedWithZerosToAMultipleOfFourBytes) {
    // row_bytes is half the width rounded up, then rounded up to a multiple of 4: width 9 needs 5
    // bytes and gets 8, width 290 needs 145 and gets 148.
    struct Case {
        int width;
        std::size_t row_bytes;
    };
    for (const Case &c : {
             Case{1,   4  },
             Case{2,   4  },
             Case{7,   4  },
             Case{8,   4  },
             Case{9,   8  },
             Case{10,  8  },
             Case{16,  8  },
             Case{17,  12 },
             Case{40,  20 },
             Case{290, 148},
             Case{340, 172}
    }) {
        SCOPED_TRACE(c.width);
        const std::vector<std::uint8_t> file = bmp::encode_bmp4(filled(c.width, 3, 15));
        // The size has to be right before the loops below index straight into the file.
        ASSERT_EQ(file.size(), bmp::pixel_data_offset + 3 * c.row_bytes);
        const std::size_t used = (c.width + 1) / 2;
        for (int row = 0; row < 3; ++row)
            for (std::size_t at = 0; at < c.row_bytes; ++at) {
                const std::uint8_t byte = file[bmp::pixel_data_offset + row * c.row_bytes + at];
                // Entry 15 sets every bit of a pixel, so padding stands out. For width 9, bytes 0
                // to 3 are FF, byte 4 is F0 because only its high half holds a pixel, and bytes 5
                // to 7 are 0.
                if (at + 1 < used || (at + 1 == used && c.width % 2 == 0))
                    EXPECT_EQ(byte, 0xFF) << "row " << row << " byte " << at;
                else if (at + 1 == used)
                    EXPECT_EQ(byte, 0xF0) << "row " << row << " byte " << at;
                else
                    EXPECT_EQ(byte, 0) << "row " << row << " byte " << at;
            }
    }
}

TEST(BmpWriter, RejectsPicturesItCannotEncode) {
    // Three ways to be invalid: entry 16 does not fit in four bits, three pixels cannot fill a 2 x
    // 2 picture, and a width may not be negative.
    EXPECT_THROW(bmp::encode_bmp4({
                     2, 1, {3, 16}
    }),
                 std::invalid_argument);
    EXPECT_THROW(bmp::encode_bmp4({
                     2, 2, {0, 0, 0}
    }),
                 std::invalid_argument);
    EXPECT_THROW(bmp::encode_bmp4({-1, 1, {}}), std::invalid_argument);
}

TEST(BmpWriter, WritesTheEncodedBytesToAFile) {
    const testing_support::ScratchDirectory directory(
        testing_support::ScratchDirectory::DataFiles::left_out);
    const bmp::IndexedImage image{
        5, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}
    };
    const std::string path = (directory.path() / "fixture.bmp").string();
    bmp::write_bmp4(path, image);
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> written{std::istreambuf_iterator<char>(in), {}};
    // Only the writing is tested here; what the bytes should be is settled by the tests above.
    EXPECT_EQ(written, bmp::encode_bmp4(image));
}

TEST(BmpWriter, ReportsAFileItCannotWrite) {
    const testing_support::ScratchDirectory directory(
        testing_support::ScratchDirectory::DataFiles::left_out);
    // The directory "missing" is never created, so the file cannot be opened.
    EXPECT_THROW(
        bmp::write_bmp4((directory.path() / "missing" / "x.bmp").string(), filled(1, 1, 0)),
        std::runtime_error);
}

// The browser's panel reads its kept pictures back with decode_bmp4.
TEST(BmpWriter, DecodesWhatItEncodes) {
    // The widths cover odd and even pixel counts, a row that exactly fills its 4 bytes (8) and one
    // that spills into a second group of 4 (9).
    for (const int width : {1, 2, 5, 8, 9}) {
        bmp::IndexedImage image{width, 3, {}};
        // 7 and 16 share no factor, so the values run 0, 7, 14, 5 and so on without repeating
        // within 16 pixels. A swapped or shifted pixel therefore shows.
        for (int i = 0; i < width * 3; ++i)
            image.pixels.push_back(static_cast<std::uint8_t>(i * 7 % 16));
        const bmp::IndexedImage back = bmp::decode_bmp4(bmp::encode_bmp4(image));
        EXPECT_EQ(back.width, width);
        EXPECT_EQ(back.height, 3);
        EXPECT_EQ(back.pixels, image.pixels) << width;
    }
}

TEST(BmpWriter, DecodesNoOtherFile) {
    // A 4 x 4 picture has rows of 2 bytes padded to 4, so the good file holds 16 pixel bytes. Each
    // case below departs from it in one respect.
    const std::vector<std::uint8_t> good = bmp::encode_bmp4(filled(4, 4, 1));
    auto changed = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> file = good;
        file[at] = value;
        return file;
    };
    EXPECT_THROW(bmp::decode_bmp4({}), std::invalid_argument);
    EXPECT_THROW(bmp::decode_bmp4(changed(0, 'X')), std::invalid_argument);  // no "BM"
    EXPECT_THROW(bmp::decode_bmp4(changed(28, 8)), std::invalid_argument);   // 8 bits a pixel
    EXPECT_THROW(bmp::decode_bmp4(changed(30, 2)), std::invalid_argument);   // compressed
    // 200 rows of 4 bytes would need 800 bytes, far more than the file has.
    EXPECT_THROW(bmp::decode_bmp4(changed(22, 200)), std::invalid_argument); // more rows than bytes
    // Offset 21 is the top byte of the little-endian width, which turns 4 into 0x80000004; read as
    // a signed number that is negative.
    EXPECT_THROW(bmp::decode_bmp4(changed(21, 0x80)), std::invalid_argument); // a huge width
    // One byte short is enough to be refused, even though that byte is only padding.
    EXPECT_THROW(bmp::decode_bmp4({good.begin(), good.end() - 1}), std::invalid_argument);
}

} // namespace
