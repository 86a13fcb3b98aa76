// Writing and reading the display driver file; the layout is in driver_file.h.
#include "driver_file.h"

#include "little_endian.h"
#include "regular_file.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// The magic array has no terminating zero, so sizeof is 8 and the offsets come to 8, 10 and 202.
// They must follow the order in which encode_driver_file appends the parts.
constexpr std::size_t version_offset = sizeof driver_magic;
constexpr std::size_t colours_offset = version_offset + 2;
constexpr std::size_t glyphs_offset = colours_offset + 64 * 3;

} // namespace

// Appends the parts without padding, so the result is 8 + 2 + 192 + 2048 = 2250 bytes, the exact
// size that read_driver_file accepts.
std::vector<std::uint8_t> encode_driver_file(const DriverData &data) {
    std::vector<std::uint8_t> out(std::begin(driver_magic), std::end(driver_magic));
    append_u16(out, driver_version);
    for (const Rgb &colour : data.ega_colours)
        out.insert(out.end(), {colour.r, colour.g, colour.b});
    for (const Glyph8x8 &glyph : data.glyphs)
        out.insert(out.end(), glyph.begin(), glyph.end());
    return out;
}

// Every check comes before the first write to `out`, so a failed read leaves the caller's data as
// it was. `why` is set only on failure.
bool read_driver_file(const std::string &path, DriverData &out, std::string &why) {
    std::vector<std::uint8_t> bytes;
    if (const std::string problem = read_regular_file(path, driver_file_size, bytes);
        !problem.empty()) {
        why = path + ": " + problem;
        return false;
    }

    const std::string invalid = path + ": not a valid display driver file";
    // This must come before the other checks: the magic comparison, the version and both copy
    // loops read at fixed offsets without looking at the size again.
    if (bytes.size() != driver_file_size) {
        why = invalid + " (wrong size)";
        return false;
    }
    if (!std::equal(std::begin(driver_magic), std::end(driver_magic), bytes.begin())) {
        why = invalid + " (bad magic)";
        return false;
    }
    const int version = read_u16(bytes.data() + version_offset);
    if (version != driver_version) {
        why = invalid + " (version " + std::to_string(version) + ", this program reads version " +
              std::to_string(driver_version) + ")";
        return false;
    }

    const std::uint8_t *colour = bytes.data() + colours_offset;
    for (Rgb &rgb : out.ega_colours) {
        rgb = Rgb{colour[0], colour[1], colour[2]};
        colour += 3;
    }
    const std::uint8_t *row = bytes.data() + glyphs_offset;
    for (Glyph8x8 &glyph : out.glyphs) {
        std::copy(row, row + glyph.size(), glyph.begin());
        row += glyph.size();
    }
    return true;
}

} // namespace platform
