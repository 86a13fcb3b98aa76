// The list of run-time files that decides where the game reads from: one
// file of it in the working directory keeps the game there.
#include "game/runtime_files.h"
#include "platform/graphics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

TEST(RuntimeFiles, AreTheDriverTheFontAndThe32PicturesTheBuildMakes) {
    const std::vector<std::string> files = game::runtime_files();
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), 34u);
    EXPECT_EQ(files[0], platform::driver_file_name);
    EXPECT_EQ(files[1], platform::small_font_file_name);
    for (const std::string &file : files)
        EXPECT_TRUE(
            std::filesystem::is_regular_file(std::filesystem::path(AK_GAME_DIRECTORY) / file))
            << file;
}

} // namespace
