/*
 * Walks the structure of a picture file without decoding any pixels. why_incomplete() tells the
 * format from the leading bytes and passes the whole file to the checker for it, which returns an
 * empty string or the reason for a message; phone_format() is a separate test that also goes by
 * the extension. The checkers count on that dispatch: they start behind a signature already
 * matched.
 */
#include "file_completeness.h"

#include <cstdint>

namespace user_art {
namespace {

constexpr std::string_view png_signature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view cut_short = "the file is cut short";

// The cast to unsigned char matters where char is signed: 0xFF would otherwise widen to 0xFFFFFFFF
// and spoil the other bytes.
std::uint32_t big_endian_u32(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return std::uint32_t{static_cast<unsigned char>(bytes[at + i])};
    };
    return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

std::uint32_t little_endian_u32(std::string_view bytes, std::size_t at) {
    auto byte = [&](std::size_t i) {
        return std::uint32_t{static_cast<unsigned char>(bytes[at + i])};
    };
    return byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
}

// Chunks of length, type, data and check, up to IEND.
std::string png_problem(std::string_view bytes) {
    std::size_t at = png_signature.size();
    // Twelve bytes are the least a chunk takes: four each for length, type and check. An IHDR with
    // 13 bytes of data at offset 8 puts the next chunk at 8 + 12 + 13 = 33.
    while (at + 12 <= bytes.size()) {
        const std::uint64_t length = big_endian_u32(bytes, at);
        if (bytes.substr(at + 4, 4) == "IEND")
            return "";
        at += 12 + length;
    }
    return std::string(cut_short) + " (no IEND chunk)";
}

// Segments with a length after each marker; a scan's coded data runs to the
// next marker that is neither a stuffed zero nor a restart marker.
std::string jpeg_problem(std::string_view bytes) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Behind the two bytes of the start-of-image marker, which the caller has matched.
    std::size_t at = 2;
    while (at + 2 <= bytes.size()) {
        if (byte(at) != 0xFF)
            return "its JPEG structure is broken (no marker where one belongs)";
        const unsigned char marker = byte(at + 1);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) // end of image
            return "";
        // These markers stand alone, with no length after them; reading one would take the bytes
        // of the next marker for it.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        if (at + 4 > bytes.size())
            break;
        // The length counts its own two bytes but not the marker's: a length of 16 moves on by 18.
        const std::size_t length = std::size_t{byte(at + 2)} << 8 | byte(at + 3);
        at += 2 + length;
        if (marker != 0xDA) // not a start of scan
            continue;
        // Also stops at 0xFF 0xFF, which the outer loop then steps through as fill. Running out of
        // data ends both loops and reports the file cut short.
        while (at + 1 < bytes.size() && !(byte(at) == 0xFF && byte(at + 1) != 0 &&
                                          (byte(at + 1) < 0xD0 || byte(at + 1) > 0xD7)))
            ++at;
    }
    return std::string(cut_short) + " (no end-of-image marker)";
}

std::string webp_problem(std::string_view bytes) {
    // The RIFF size leaves out the first eight bytes: a header that says 100 needs a file of 108.
    // Bytes beyond that are accepted.
    if (bytes.size() < std::size_t{little_endian_u32(bytes, 4)} + 8)
        return std::string(cut_short) + " (shorter than its RIFF header says)";
    return "";
}

} // namespace

std::string why_incomplete(std::string_view bytes) {
    if (bytes.starts_with(png_signature))
        return png_problem(bytes);
    if (bytes.starts_with("\xFF\xD8"))
        return jpeg_problem(bytes);
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP")
        return webp_problem(bytes);
    return "";
}

std::string phone_format(std::string_view bytes, const std::string &extension) {
    // Either the extension or the content is enough, so a renamed HEIC file is still recognised.
    // Its "ftyp" stands at offset 4, behind the box's length, and the brand follows at 8.
    if (extension == ".heic" || extension == ".heif" ||
        (bytes.size() >= 12 && bytes.substr(4, 4) == "ftyp" &&
         (bytes.substr(8, 3) == "hei" || bytes.substr(8, 3) == "hev" ||
          bytes.substr(8, 4) == "mif1")))
        return "HEIC";
    if (extension == ".webp" || (bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP"))
        return "WebP";
    return "";
}

} // namespace user_art
