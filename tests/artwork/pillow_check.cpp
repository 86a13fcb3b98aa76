/*
 * Prepares files for a Python reader script and runs it. The palette and each expected image are
 * written as raw bytes, with no format that would itself need decoding, and the script's result
 * goes back to the caller to judge.
 */
#include "pillow_check.h"

#include "child_process.h"

#include "pictures/program_palette.h"
#include "platform/ega_colour.h"
#include "platform/little_endian.h"

#include <cstdint>
#include <fstream>

#ifndef AK_PILLOW_READER
#error "AK_PILLOW_READER: the reader script, set by the build"
#endif

namespace pillow_check {
namespace {

// Binary mode keeps bytes that equal a newline from being translated on some platforms.
void write_bytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// Three bytes for each of 16 entries, 48 in all, in the order of the palette's indices.
void write_palette(const std::filesystem::path &directory) {
    std::vector<std::uint8_t> palette;
    for (int entry = 0; entry < 16; ++entry) {
        const platform::Rgb colour = platform::ega_to_rgb(pictures::program_palette.colors[entry]);
        palette.insert(palette.end(), {colour.r, colour.g, colour.b});
    }
    write_bytes(directory / "palette.rgb", palette);
}

// The file holds width and height as 32-bit numbers, then one byte a pixel: a 4 x 2 image takes 8
// + 8 = 16 bytes.
void write_expectation(const std::filesystem::path &directory, const std::string &stem,
                       const bmp::IndexedImage &image) {
    std::vector<std::uint8_t> expected;
    platform::append_u32(expected, static_cast<std::uint32_t>(image.width));
    platform::append_u32(expected, static_cast<std::uint32_t>(image.height));
    expected.insert(expected.end(), image.pixels.begin(), image.pixels.end());
    write_bytes(directory / (stem + ".idx"), expected);
}

ReaderRun pillow_reader(const std::vector<std::string> &arguments) {
    std::vector<std::string> argv = {AK_SYSTEM_PYTHON, AK_PILLOW_READER};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const testing_support::ChildResult result = testing_support::run_program(argv);
    // The error text follows all of the normal output, whatever order they were printed in.
    return {result.exit_status, result.out + result.err};
}

} // namespace pillow_check
