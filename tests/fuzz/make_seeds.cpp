// Writes the fuzzer's seed pictures: ordinary files of several widths, and a
// few with the odd headers the reader is known to meet.
#include "bmp_writer.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Builds small 4-bit pictures in memory, encodes them and writes them as separate files into the
// one directory given as argument, creating it if it is missing. Five keep the encoder's bytes and
// differ only in size; two more are encoded the same way and then damaged before they are written.
bmp::IndexedImage patterned(int width, int height) {
    bmp::IndexedImage image{width, height, {}};
    for (int i = 0; i < width * height; ++i)
        image.pixels.push_back(static_cast<std::uint8_t>(i * 7 % 16));
    return image;
}

void write(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char *>(bytes.data()), static_cast<long>(bytes.size()));
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 2)
        return 2;
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    for (const auto &[width, height] : {
             std::pair{1,  1 },
             {13, 7 },
             {40, 40},
             {10, 3 },
             {8,  2 }
    })
        write(directory / ("w" + std::to_string(width) + "h" + std::to_string(height) + ".bmp"),
              bmp::encode_bmp4(patterned(width, height)));
    auto truncated = bmp::encode_bmp4(patterned(40, 40));
    // The pixels of a 40 by 40 picture take 800 bytes at 4 bits each, so 300 bytes end well before
    // the last row.
    truncated.resize(300);
    write(directory / "truncated.bmp", truncated);
    auto far_offset = bmp::encode_bmp4(patterned(5, 5));
    // The offset is little-endian, so setting its two low bytes gives at least 65535, far past the
    // end of so small a file.
    far_offset[pictures::bmp_layout::data_offset] = 0xFF;
    far_offset[pictures::bmp_layout::data_offset + 1] = 0xFF;
    write(directory / "far_offset.bmp", far_offset);
    return 0;
}
