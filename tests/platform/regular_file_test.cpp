// The one reader of the game's files: what it refuses, and that it never
// takes more of a file than the bound asked for.
#include "platform/regular_file.h"
#include "scratch_directory.h"
#include "special_files.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::read_regular_file;
using testing_support::ScratchDirectory;
using testing_support::SpecialFile;

// Writes files into a scratch directory and reads them back through read_regular_file, which
// returns an error text, empty on success, and hands the content over in a vector. The first test
// varies the bound over one small file; the second keeps the bound and varies the kind of file.
TEST(RegularFile, ReadsAtMostOneByteMoreThanTheBound) {
    ScratchDirectory dir(ScratchDirectory::DataFiles::left_out);
    const std::string path = (dir.path() / "file").string();
    // The unnamed stream closes at the end of this statement, so the digits are on disk before the
    // read.
    std::ofstream(path, std::ios::binary) << "0123456789";
    for (const std::size_t largest : {0, 3, 9, 10, 64}) {
        SCOPED_TRACE(largest);
        std::vector<std::uint8_t> bytes;
        EXPECT_EQ(read_regular_file(path, largest, bytes), "");
        // Bound 3 gives 4 bytes and bound 9 gives 10, so a size above the bound reveals a longer
        // file; bounds 10 and 64 both give 10.
        EXPECT_EQ(bytes.size(), std::min<std::size_t>(largest + 1, 10));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("0123456789", bytes.size()));
    }
}

TEST(RegularFile, RefusesWhatIsNoRegularFileAndBoundsALargeOne) {
    ScratchDirectory dir(ScratchDirectory::DataFiles::left_out);
    int made = 0;
    for (const testing_support::SpecialFileCase &c : testing_support::special_files) {
        SCOPED_TRACE(c.name);
        // A fresh number for each case keeps its path from clashing with an earlier one.
        const std::string path = (dir.path() / std::to_string(++made)).string();
        testing_support::make_special_file(path, c.kind);
        std::vector<std::uint8_t> bytes;
        const bool large = c.kind == SpecialFile::large_sparse;
        EXPECT_EQ(read_regular_file(path, 4096, bytes), large ? "" : "not a regular file");
        // The large file is regular, so it is accepted and cut at 4096 + 1 bytes.
        EXPECT_EQ(bytes.size(), large ? 4097u : 0u);
    }
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(read_regular_file((dir.path() / "none").string(), 4096, bytes), "not found");
}

} // namespace
