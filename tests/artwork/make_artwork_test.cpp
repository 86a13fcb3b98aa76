// The artwork tool as the build runs it.
#include "installed_artwork.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

int run_tool(const std::filesystem::path &package, const std::filesystem::path &output) {
    std::ostringstream command;
    command << "'" << AK_MAKE_ARTWORK << "' '" << package.string() << "' '" << output.string()
            << "' 2> '" << output.string() << ".log'";
    const int status = std::system(command.str().c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::map<std::string, std::string> files_in(const std::filesystem::path &directory) {
    std::map<std::string, std::string> files;
    for (const auto &entry : std::filesystem::directory_iterator(directory)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

TEST(MakeArtwork, TwoRunsWriteByteIdenticalFiles) {
    const TemporaryDirectory scratch;
    ASSERT_EQ(run_tool(icon_package_dir, scratch.path() / "first"), 0);
    ASSERT_EQ(run_tool(icon_package_dir, scratch.path() / "second"), 0);
    const auto first = files_in(scratch.path() / "first");
    EXPECT_EQ(first.size(), 33u); // 32 pictures and CREDITS
    EXPECT_TRUE(first.contains("CREDITS"));
    EXPECT_TRUE(first == files_in(scratch.path() / "second"));
}

TEST(MakeArtwork, WritesWhatTheArtworkSetHolds) {
    const TemporaryDirectory scratch;
    ASSERT_EQ(run_tool(icon_package_dir, scratch.path() / "out"), 0);
    const auto files = files_in(scratch.path() / "out");
    for (const artwork::ArtworkFile &file : installed_artwork()) {
        SCOPED_TRACE(file.name);
        const std::vector<std::uint8_t> encoded = bmp::encode_bmp4(file.image);
        ASSERT_TRUE(files.contains(file.name));
        EXPECT_EQ(files.at(file.name), std::string(encoded.begin(), encoded.end()));
    }
}

TEST(MakeArtwork, FailsWithAMessageWhenTheIconSetIsMissing) {
    const TemporaryDirectory scratch;
    EXPECT_EQ(run_tool(scratch.path() / "no-such-package", scratch.path() / "out"), 1);
    std::ifstream log(scratch.path() / "out.log");
    const std::string message{std::istreambuf_iterator<char>(log), {}};
    EXPECT_NE(message.find("make_artwork: cannot open"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(scratch.path() / "out" / "CREDITS"));
}

} // namespace
