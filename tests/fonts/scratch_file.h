// A file path of the running test's own, in a directory that lives as long as
// the test, under the test build directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace font_samples {

class ScratchFile {
  public:
    explicit ScratchFile(const std::string &name) {
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        directory_ = std::filesystem::path(AK_FONTS_SCRATCH_DIRECTORY) /
                     (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(directory_);
        std::filesystem::create_directories(directory_);
        path_ = (directory_ / name).string();
    }
    ~ScratchFile() { std::filesystem::remove_all(directory_); }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    const std::string &path() const { return path_; }
    void write(const std::vector<std::uint8_t> &bytes) const {
        std::ofstream file(path_, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::filesystem::path directory_;
    std::string path_;
};

} // namespace font_samples
