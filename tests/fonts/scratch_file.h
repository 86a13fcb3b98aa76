// A file path of the running test's own, in a directory that lives as long as
// the test, under the test build directory.
#pragma once

#include "scratch_directory.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace font_samples {

class ScratchFile {
  public:
    explicit ScratchFile(const std::string &name) : path_((directory_.path() / name).string()) {}

    const std::string &path() const { return path_; }
    void write(const std::vector<std::uint8_t> &bytes) const {
        std::ofstream file(path_, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }

  private:
    testing_support::ScratchDirectory directory_{
        testing_support::ScratchDirectory::DataFiles::left_out};
    std::string path_;
};

} // namespace font_samples
