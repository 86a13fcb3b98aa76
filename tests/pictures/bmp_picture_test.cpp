// The picture reader: where every pixel lands, what it passes over, and
// what it does with files that are not what they claim.
#include "backends/headless/headless_backend.h"
#include "child_process.h"
#include "headless_session.h"
#include "picture_files.h"
#include "pictures/bmp_layout.h"
#include "pictures/bmp_picture.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/text_cursor.h"
#include "scratch_directory.h"
#include "special_files.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

using namespace testing_support;
using pictures::draw_bmp_picture;
namespace layout = pictures::bmp_layout;

class Reader : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        platform::settextstyle(platform::SMALL_FONT, platform::HORIZ_DIR, 4);
    }

    // True when the screen holds exactly the image at (x, y) and nothing else.
    static ::testing::AssertionResult shows_only(const bmp::IndexedImage &image, int x, int y) {
        for (int sy = 0; sy < platform::screen_height; ++sy)
            for (int sx = 0; sx < platform::screen_width; ++sx) {
                const int ix = sx - x, iy = sy - y;
                const bool inside = ix >= 0 && iy >= 0 && ix < image.width && iy < image.height;
                const int expected = inside ? image.pixels[iy * image.width + ix] : 0;
                if (shown().pixel(sx, sy) != expected)
                    return ::testing::AssertionFailure()
                           << "pixel " << sx << "," << sy << " is " << int{shown().pixel(sx, sy)}
                           << ", expected " << expected;
            }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Reader, FortyByFortyAtTheOriginCoversItsSquareWithTheFirstRowAtTheBottom) {
    bmp::IndexedImage image{40, 40, std::vector<std::uint8_t>(1600, 2)};
    for (int x = 0; x < 40; ++x)
        image.pixels[39 * 40 + x] = 9; // the bottom row, stored first in the file
    const auto file = bmp_file(image);
    EXPECT_EQ(file[bmp::pixel_data_offset] >> 4, 9) << "the file's first pixel byte";
    directory.write_file("p.bmp", file);

    draw_bmp_picture("p.bmp", 0, 0);
    EXPECT_TRUE(shows_only(image, 0, 0));
    EXPECT_EQ(shown().pixel(0, 39), 9);
    EXPECT_TRUE(ink_box() == (Box{0, 0, 39, 39}));
}

class ReaderWidths : public Reader, public ::testing::WithParamInterface<int> {};

// Rows take ceil(width / 2) bytes and are padded to four: widths like 10
// carry fill bytes, odd widths leave the last low nibble unused, and widths
// of 8n and 8n - 1 need no fill at all.
TEST_P(ReaderWidths, EveryRowHoldsExactlyItsOwnPixels) {
    const int width = GetParam();
    const bmp::IndexedImage image = patterned_image(width, 7);
    directory.write_file("p.bmp", bmp_file(image));
    draw_bmp_picture("p.bmp", 101, 53);
    EXPECT_TRUE(shows_only(image, 101, 53));
}

INSTANTIATE_TEST_SUITE_P(Widths, ReaderWidths,
                         ::testing::Values(1, 2, 3, 7, 8, 10, 13, 15, 16, 41));

TEST_F(Reader, ColourTableAndTheUnexaminedHeaderFieldsChangeNothing) {
    const bmp::IndexedImage image = patterned_image(13, 9);
    const auto plain = bmp_file(image);
    struct Variant {
        const char *what;
        std::size_t offset;
        std::uint32_t value;
        int bytes;
    };
    for (const Variant v : {
             Variant{"signature",        layout::signature,                                     0x5A4D,     2},
             Variant{"header size",      layout::info_header_size,                              12,         4},
             Variant{"8 bits per pixel", layout::bits_per_pixel,                                8,          2},
             Variant{"compressed",       layout::compression,                                   2,          4},
             Variant{"colour table",     layout::colour_table,                                  0x00FF00FF, 4},
             Variant{"colour table end", layout::colour_table + layout::colour_table_bytes - 4,
                     0x12345678,                                                                            4}
    }) {
        auto file = plain;
        if (v.bytes == 2)
            put_u16(file, v.offset, static_cast<std::uint16_t>(v.value));
        else
            put_u32(file, v.offset, v.value);
        directory.write_file("p.bmp", file);
        platform::clearviewport();
        draw_bmp_picture("p.bmp", 5, 5);
        EXPECT_TRUE(shows_only(image, 5, 5)) << v.what;
    }
}

TEST_F(Reader, PixelDataIsReadFromItsOffset) {
    const bmp::IndexedImage image = patterned_image(8, 4);
    auto file = bmp_file(image);
    constexpr int gap = 20;
    file.insert(file.begin() + bmp::pixel_data_offset, gap, 0xAB); // a gap before the pixels
    put_u32(file, layout::data_offset, bmp::pixel_data_offset + gap);
    directory.write_file("p.bmp", file);
    draw_bmp_picture("p.bmp", 0, 0);
    EXPECT_TRUE(shows_only(image, 0, 0));
}

TEST_F(Reader, ATruncatedFileDrawsTheRestInColourFifteenAndReturns) {
    bmp::IndexedImage image{8, 4, std::vector<std::uint8_t>(32, 3)};
    auto file = bmp_file(image);
    file.resize(bmp::pixel_data_offset + 4 + 2); // the bottom row and half of the next
    directory.write_file("p.bmp", file);
    draw_bmp_picture("p.bmp", 0, 0);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(shown().pixel(x, 3), 3);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(shown().pixel(x, 2), 3);
    EXPECT_EQ(count_colour(15, {4, 2, 7, 2}) + count_colour(15, {0, 0, 7, 1}), 4 + 16);
}

TEST_F(Reader, PixelsOffTheScreenAreClipped) {
    const bmp::IndexedImage image = patterned_image(20, 20);
    directory.write_file("p.bmp", bmp_file(image));
    draw_bmp_picture("p.bmp", -10, 470);
    EXPECT_EQ(shown().pixel(0, 470), image.pixels[10]);
    EXPECT_TRUE(ink_box() == (Box{0, 470, 9, 479}));
}

// Cut off at an edge, the visible part is exactly the picture's own: an odd
// number of pixels off the left edge starts the screen row on the low four
// bits of a byte, and an odd width ends it on a high four bits.
TEST_F(Reader, APictureCutOffAtAnyEdgeShowsExactlyItsVisiblePart) {
    const bmp::IndexedImage image = patterned_image(21, 9);
    directory.write_file("p.bmp", bmp_file(image));
    for (const auto &[x, y] : {
             std::pair{-1,  0  },
             {-7,  100},
             {-8,  -3 },
             {-20, 475},
             {619, 10 },
             {625, 476},
             {638, -8 }
    }) {
        platform::clearviewport();
        draw_bmp_picture("p.bmp", static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
        EXPECT_TRUE(shows_only(image, x, y)) << "at " << x << "," << y;
    }
}

// 65536 x 65536 pixels wrap round to a count of 0 and pass the memory check:
// the screen shows the picture's visible part (all colour 15, the file has
// no pixel data) and the reader returns at once instead of reading on for
// four billion pixels.
TEST_F(Reader, ASizeWhoseCountWrapsRoundDrawsOnlyWhatReachesTheScreen) {
    directory.write_file("p.bmp", headers_only(65536, 65536));
    draw_bmp_picture("p.bmp", 0, 0);
    EXPECT_EQ(count_colour(15), platform::screen_width * platform::screen_height);
}

struct Unreadable {
    const char *name;
    std::vector<unsigned char> contents; // empty: no file
    // Test names already say which case; print no bytes.
    friend void PrintTo(const Unreadable &c, std::ostream *os) { *os << c.name; }
};

class ReaderNothingDrawn : public Reader, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(ReaderNothingDrawn, DrawsNothingAndReturns) {
    if (!GetParam().contents.empty())
        directory.write_file("p.bmp", GetParam().contents);
    draw_bmp_picture("p.bmp", 0, 0);
    EXPECT_EQ(count_colour(0), platform::screen_width * platform::screen_height);
}

std::vector<unsigned char> cut(std::vector<unsigned char> file, std::size_t size) {
    file.resize(size);
    return file;
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReaderNothingDrawn,
    ::testing::Values(
        Unreadable{"Missing", {}}, Unreadable{"OneByte", {'B'}},
        Unreadable{"FileHeaderOnly", cut(headers_only(4, 4), layout::file_header_bytes)},
        Unreadable{"InfoHeaderCut", cut(headers_only(4, 4), layout::headers_bytes - 1)},
        Unreadable{"WidthZero", headers_only(0, 100)},
        Unreadable{"HeightZero", headers_only(100, 0)},
        Unreadable{"BothNegative", headers_only(-100, -100)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReaderMissingFile, NamesTheFileOnStandardError) {
    ScratchDirectory directory;
    const ChildResult result = run_in_child([] {
        start_headless_graphics();
        draw_bmp_picture("nosuch.bmp", 0, 0);
    });
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_NE(result.err.find("nosuch.bmp"), std::string::npos) << result.err;
}

// A directory opens like a file but cannot be read; a short file can.
TEST(ReaderUnreadableFile, NamesADirectoryButNotAShortFile) {
    ScratchDirectory directory;
    std::filesystem::create_directory(directory.path() / "dir.bmp");
    directory.write_file("short.bmp", {'B', 'M'});
    const ChildResult result = run_in_child([] {
        start_headless_graphics();
        draw_bmp_picture("dir.bmp", 0, 0);
        draw_bmp_picture("short.bmp", 0, 0);
        if (count_colour(0) != platform::screen_width * platform::screen_height)
            std::exit(3);
    });
    EXPECT_EQ(result.exit_status, 0) << "nothing drawn";
    EXPECT_EQ(result.err, "korvalembitrus: cannot read picture file dir.bmp\n");
}

// Any other kind of file in a picture's place is named at once and nothing is
// drawn; a large one is read no further than the rows it draws.
TEST(ReaderSpecialFile, IsNamedAtOnceAndDrawsNothing) {
    using testing_support::SpecialFile;
    for (const testing_support::SpecialFileCase &c : testing_support::special_files) {
        SCOPED_TRACE(c.name);
        ScratchDirectory directory;
        testing_support::make_special_file(directory.path() / "odd.bmp", c.kind);
        const ChildResult result = run_in_child([] {
            start_headless_graphics();
            draw_bmp_picture("odd.bmp", 0, 0);
            if (count_colour(0) != platform::screen_width * platform::screen_height)
                std::exit(3);
        });
        EXPECT_EQ(result.exit_status, 0) << "nothing drawn";
        EXPECT_EQ(result.err, c.kind == SpecialFile::large_sparse
                                  ? ""
                                  : "korvalembitrus: cannot read picture file odd.bmp\n");
    }
}

// The four lines of the memory failure, drawn as the program draws them, for
// comparison with what the reader left on the screen.
bool screen_shows_memory_message(std::uint32_t requested) {
    const auto shown_pixels = shown().pixels;
    platform::clearviewport();
    platform::setcolor(15);
    platform::text_cursor = {0, 50};
    using platform::print_at_cursor;
    print_at_cursor(platform::text_cursor,
                    "Coreleft> not enough heap space. %lu bytes were requested",
                    static_cast<unsigned long>(requested));
    print_at_cursor(platform::text_cursor, "          There are %lu bytes of available RAM.\n",
                    static_cast<unsigned long>(platform::farcoreleft()));
    print_at_cursor(platform::text_cursor, "          Try reducing the size of the image.\n");
    print_at_cursor(platform::text_cursor, "Coreleft> Press any key to halt.");
    return shown().pixels == shown_pixels;
}

struct TooLarge {
    const char *name;
    std::int32_t width, height;
    int key; // the key pressed at the message
    // Test names already say which case; print no bytes.
    friend void PrintTo(const TooLarge &c, std::ostream *os) { *os << c.name; }
};

class MemoryFailure : public ::testing::TestWithParam<TooLarge> {};

TEST_P(MemoryFailure, ShowsTheFourLinesWaitsForAnyKeyAndExitsOne) {
    ScratchDirectory directory;
    const TooLarge c = GetParam();
    directory.write_file("big.bmp", headers_only(c.width, c.height));
    const std::uint32_t requested =
        static_cast<std::uint32_t>(c.width) * static_cast<std::uint32_t>(c.height);
    const ChildResult result = run_in_child([&] {
        start_headless_graphics();
        platform::settextstyle(platform::SMALL_FONT, platform::HORIZ_DIR, 4);
        platform::headless::set_key_source([&] {
            std::fputs(screen_shows_memory_message(requested) ? "message shown" : "wrong screen",
                       stdout);
            platform::headless::push_keys({c.key});
        });
        draw_bmp_picture("big.bmp", 0, 0);
        std::fputs(" returned", stdout);
    });
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, "message shown");
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, MemoryFailure,
    ::testing::Values(TooLarge{"CountEqualToFreeMemory", 16,
                               static_cast<std::int32_t>(platform::farcoreleft() / 16), 'x'},
                      TooLarge{"Megapixel", 1000, 1000, platform::key_code::esc},
                      TooLarge{"TopDown", 40, -40, 'x'},
                      TooLarge{"NegativeWidth", -1, 2, platform::key_code::enter}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MemoryCheck, ACountOneBelowTheFreeMemoryIsDrawn) {
    ScratchDirectory directory;
    directory.write_file("tall.bmp",
                         headers_only(1, static_cast<std::int32_t>(platform::farcoreleft() - 1)));
    start_headless_graphics();
    draw_bmp_picture("tall.bmp", 3, -1000);
    EXPECT_EQ(count_colour(15, {3, 0, 3, 479}), 480) << "no pixel data: all colour 15";
    stop_headless_graphics();
}

} // namespace
