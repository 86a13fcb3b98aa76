// The display driver file: what encode writes, and each way read refuses a file.
#include "platform/driver_file.h"
#include "platform/graphics.h"
#include "scratch_file.h"
#include "special_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

using namespace platform;

// Every colour and glyph row different, so a swapped or shifted field shows.
DriverData distinct_data() {
    DriverData data;
    // Red runs 0 to 63, green 64 to 127 and blue 128 to 191, so no value is shared between
    // channels and swapped channels cannot compare equal.
    for (int v = 0; v < 64; ++v)
        data.ega_colours[v] = Rgb{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v + 64),
                                  static_cast<std::uint8_t>(v + 128)};
    // The cast keeps the low byte, so the rows count up without a break across glyphs and start
    // over after 32 codes: code 31 row 7 gives 256, stored as 0, and code 32 row 0 is 1 again.
    for (int code = 0; code < 256; ++code)
        for (int row = 0; row < 8; ++row)
            data.glyphs[code][row] = static_cast<std::uint8_t>(code * 8 + row + 1);
    return data;
}

bool same(const DriverData &a, const DriverData &b) {
    for (int v = 0; v < 64; ++v)
        if (a.ega_colours[v].r != b.ega_colours[v].r || a.ega_colours[v].g != b.ega_colours[v].g ||
            a.ega_colours[v].b != b.ega_colours[v].b)
            return false;
    return a.glyphs == b.glyphs;
}

class DriverFile : public ::testing::Test {
  protected:
    // Must stay declared before path: members are initialised in declaration order, and path
    // refers to a string held inside file.
    font_samples::ScratchFile file{platform::driver_file_name};
    const std::string &path = file.path();
};

TEST_F(DriverFile, EncodesTheDocumentedLayout) {
    const std::vector<std::uint8_t> bytes = encode_driver_file(distinct_data());
    // ASSERT, not EXPECT, because the fixed offsets below would index past the end of a shorter
    // vector.
    ASSERT_EQ(bytes.size(), driver_file_size);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "AKEGAVGA");
    EXPECT_EQ(bytes[8], 1) << "version, low byte first";
    EXPECT_EQ(bytes[9], 0);
    // Colour 1 as R, G, B from offset 10 + 3.
    EXPECT_EQ(bytes[13], 1);
    EXPECT_EQ(bytes[14], 65);
    EXPECT_EQ(bytes[15], 129);
    // Glyph 'A', top row first, from offset 202 + 65 * 8.
    EXPECT_EQ(bytes[202 + 65 * 8], static_cast<std::uint8_t>(65 * 8 + 1));
    // The glyph table starts at 202 because 10 header bytes and 64 colours of 3 bytes precede it.
    // The bottom row of 'A' is 65 * 8 + 8 = 528, stored as 16.
    EXPECT_EQ(bytes[202 + 65 * 8 + 7], static_cast<std::uint8_t>(65 * 8 + 8));
}

TEST_F(DriverFile, ReadsBackWhatWasEncoded) {
    file.write(encode_driver_file(distinct_data()));
    DriverData read;
    std::string why;
    ASSERT_TRUE(read_driver_file(path, read, why)) << why;
    EXPECT_TRUE(same(read, distinct_data()));
}

struct BrokenFile {
    const char *name;
    // Edits a valid encoded file in place, so each case differs from a readable file in one
    // respect only.
    std::function<void(std::vector<std::uint8_t> &)> damage;
    const char *reason; // after "<path>: "
};

TEST_F(DriverFile, RefusesEachKindOfBrokenFileWithItsReason) {
    // clang-format off
    const BrokenFile cases[] = {
        {"empty",          [](auto &b) { b.clear(); },      "not a valid display driver file (wrong size)"},
        {"one byte short", [](auto &b) { b.pop_back(); },   "not a valid display driver file (wrong size)"},
        {"one byte long",  [](auto &b) { b.push_back(0); }, "not a valid display driver file (wrong size)"},
        {"bad magic",      [](auto &b) { b[7] = 'X'; },     "not a valid display driver file (bad magic)"},
        {"version 2",      [](auto &b) { b[8] = 2; },       "not a valid display driver file (version 2, this program reads version 1)"},
        {"version 257",    [](auto &b) { b[9] = 1; },       "not a valid display driver file (version 257, this program reads version 1)"},
    };
    // clang-format on
    for (const BrokenFile &c : cases) {
        SCOPED_TRACE(c.name);
        // Encoded afresh on every pass, so that one case's damage does not carry over into the
        // next. In the last case byte 8 is therefore still 1, and setting byte 9 to 1 makes the
        // version 1 + 256 = 257.
        std::vector<std::uint8_t> bytes = encode_driver_file(distinct_data());
        c.damage(bytes);
        file.write(bytes);
        DriverData out;
        std::string why;
        EXPECT_FALSE(read_driver_file(path, out, why));
        EXPECT_EQ(why, path + ": " + c.reason);
        // out starts with default values, so any colour or glyph copied before the refusal would
        // show up here.
        EXPECT_TRUE(same(out, DriverData{})) << "nothing of a refused file is taken";
    }
}

TEST_F(DriverFile, MissingFileIsNotFound) {
    DriverData out;
    std::string why;
    // The fixture only makes up the path; no file exists there until a test calls write.
    EXPECT_FALSE(read_driver_file(path, out, why));
    EXPECT_EQ(why, path + ": not found");
}

// Each is refused at once, with the file named as a missing one is.
TEST_F(DriverFile, SpecialFilesAreRefusedAtOnce) {
    using testing_support::SpecialFile;
    for (const testing_support::SpecialFileCase &c : testing_support::special_files) {
        SCOPED_TRACE(c.name);
        // All kinds share one path, so what the previous pass made has to go first. remove_all
        // accepts a path where nothing exists, as on the first pass.
        std::filesystem::remove_all(path);
        testing_support::make_special_file(path, c.kind);
        DriverData out;
        std::string why;
        EXPECT_FALSE(read_driver_file(path, out, why));
        // The large sparse file is a regular file, so it gets past the file type check and is
        // refused for its size instead.
        EXPECT_EQ(why, path + (c.kind == SpecialFile::large_sparse
                                   ? ": not a valid display driver file (wrong size)"
                                   : ": not a regular file"));
    }
    // Each pass clears only what the one before it made, so the last special file is still there.
    std::filesystem::remove_all(path);
}

} // namespace
