// Makes the two platform data files in the game's directory:
//   platform_data <console font .psf.gz> <Hershey .jhf> <output directory>
// EGAVGA.BGI gets the EGA colour table and the console font's 8 x 8 glyphs,
// LITT.CHR the small stroked font. The same inputs give the same bytes.
#include "hershey_font.h"
#include "psf_font.h"

#include "platform/driver_file.h"
#include "platform/ega_colour.h"
#include "platform/platform_files.h"
#include "platform/stroke_font.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Source {
    std::string path;
    const char *debian_package;
};

[[noreturn]] void fail(const std::string &message) {
    std::fprintf(stderr, "platform_data: %s\n", message.c_str());
    std::exit(1);
}

void require(const Source &source) {
    if (!std::filesystem::is_regular_file(source.path))
        fail(source.path + " not found; it comes with the Debian package " + source.debian_package);
}

// The whole file, uncompressed when it is gzipped.
std::vector<std::uint8_t> read_gzipped(const Source &source) {
    require(source);
    gzFile file = gzopen(source.path.c_str(), "rb");
    if (file == nullptr)
        fail(source.path + ": cannot be opened");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[4096];
    int got;
    while ((got = gzread(file, chunk, sizeof chunk)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool read_all = got == 0;
    gzclose(file);
    if (!read_all)
        fail(source.path + ": cannot be uncompressed");
    return bytes;
}

std::string read_text(const Source &source) {
    require(source);
    std::ifstream file(source.path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file.flush())
        fail(path.string() + ": cannot be written");
}

std::vector<std::uint8_t> driver_file(const Source &console_font) {
    platform_data::Cp437Glyphs set;
    std::string why;
    if (!platform_data::cp437_glyphs_from_psf1(read_gzipped(console_font), set, why))
        fail(console_font.path + ": " + why);
    platform::DriverData data;
    for (int value = 0; value < 64; ++value)
        data.ega_colours[value] = platform::ega_to_rgb(value);
    data.glyphs = set.glyphs;
    std::string missing;
    for (const int code : set.missing) {
        missing += ' '; // appending piecewise: GCC 12 at -O3 misreads " " + std::string
        missing += std::to_string(code);
    }
    if (!missing.empty())
        std::printf("platform_data: blank 8 x 8 glyphs, the console font lacks their "
                    "characters:%s\n",
                    missing.c_str());
    return platform::encode_driver_file(data);
}

std::vector<std::uint8_t> stroke_font_file(const Source &hershey_font) {
    platform::StrokeFont font;
    std::string why;
    if (!platform_data::stroke_font_from_hershey(read_text(hershey_font), font, why))
        fail(hershey_font.path + ": " + why);
    std::vector<std::uint8_t> bytes = platform::encode_stroke_font(font);
    // The game must be able to read what is written.
    platform::StrokeFont check;
    if (!platform::decode_stroke_font(bytes, check))
        fail(hershey_font.path + ": the converted font is not a valid " +
             platform::small_font_file_name);
    return bytes;
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 4)
        fail("usage: platform_data <console font .psf.gz> <Hershey .jhf> <output directory>");
    const Source console_font{argv[1], "console-setup-linux"};
    const Source hershey_font{argv[2], "hershey-fonts-data"};
    const std::filesystem::path output = argv[3];

    // Both are made before either is written, so a failure leaves no half-made pair.
    const std::vector<std::uint8_t> driver = driver_file(console_font);
    const std::vector<std::uint8_t> small_font = stroke_font_file(hershey_font);
    write_file(output / platform::driver_file_name, driver);
    write_file(output / platform::small_font_file_name, small_font);
    return 0;
}
