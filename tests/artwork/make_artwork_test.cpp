// The artwork tool as the build runs it.
#include "child_process.h"
#include "installed_artwork.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

// Starts the built tool as a separate process with the package first and the output directory
// second, so exit status and error text are tested as the build would meet them.
testing_support::ChildResult run_tool(const std::filesystem::path &package,
                                      const std::filesystem::path &output) {
    return testing_support::run_program({AK_MAKE_ARTWORK, package.string(), output.string()});
}

// Maps each bare file name to its bytes, so two directories compare equal whatever order they are
// listed in. A missing directory throws, which is why callers first assert that the tool
// succeeded.
std::map<std::string, std::string> files_in(const std::filesystem::path &directory) {
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

TEST(MakeArtwork, TwoRunsWriteByteIdenticalFiles) {
    const testing_support::ScratchDirectory scratch(
        testing_support::ScratchDirectory::DataFiles::left_out);
    // The runs get separate directories, so the second cannot pass by leaving the first one's
    // files in place.
    ASSERT_EQ(run_tool(icon_package_dir, scratch.path() / "first").exit_status, 0);
    ASSERT_EQ(run_tool(icon_package_dir, scratch.path() / "second").exit_status, 0);
    const auto first = files_in(scratch.path() / "first");
    EXPECT_EQ(first.size(), 33u); // 32 pictures and CREDITS
    EXPECT_TRUE(first.contains("CREDITS"));
    // Compared with == inside EXPECT_TRUE so that a mismatch does not print the binary contents of
    // every file.
    EXPECT_TRUE(first == files_in(scratch.path() / "second"));
}

TEST(MakeArtwork, WritesWhatTheArtworkSetHolds) {
    const testing_support::ScratchDirectory scratch(
        testing_support::ScratchDirectory::DataFiles::left_out);
    ASSERT_EQ(run_tool(icon_package_dir, scratch.path() / "out").exit_status, 0);
    const auto files = files_in(scratch.path() / "out");
    for (const artwork::ArtworkFile &file : installed_artwork()) {
        SCOPED_TRACE(file.name);
        // The set is built again inside the test program and encoded there, so the tool's files
        // are checked against the library's result and not against stored copies.
        const std::vector<std::uint8_t> encoded = bmp::encode_bmp4(file.image);
        // Must come before at(), which would throw on a missing name.
        ASSERT_TRUE(files.contains(file.name));
        EXPECT_EQ(files.at(file.name), std::string(encoded.begin(), encoded.end()));
    }
}

TEST(MakeArtwork, FailsWithAMessageWhenTheIconSetIsMissing) {
    const testing_support::ScratchDirectory scratch(
        testing_support::ScratchDirectory::DataFiles::left_out);
    const testing_support::ChildResult run =
        run_tool(scratch.path() / "no-such-package", scratch.path() / "out");
    EXPECT_EQ(run.exit_status, 1);
    const std::string &message = run.err;
    EXPECT_NE(message.find("make_artwork: cannot open"), std::string::npos) << message;
    // CREDITS must be absent after a failed run; the check also holds when the output directory
    // was never created.
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "out" / "CREDITS"));
}

} // namespace
