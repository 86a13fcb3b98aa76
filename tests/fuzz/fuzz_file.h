// The file a fuzz target hands its input to, for readers that read from a
// file: one per process, in memory where the system has a memory-backed
// directory, so that writing it costs little beside the reader's own work.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fuzz_support {

inline const std::string &input_path(const char *extension) {
    static const std::string path = [extension] {
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path directory =
            std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
        return (directory / ("korvalembitrus-fuzz-" + std::to_string(getpid()) + extension))
            .string();
    }();
    static const bool removed_at_exit = std::atexit([] { std::remove(path.c_str()); }) == 0;
    (void)removed_at_exit;
    return path;
}

// False if the file could not be written.
inline bool write_input(const std::string &path, const std::uint8_t *data, std::size_t size) {
    std::FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

} // namespace fuzz_support
