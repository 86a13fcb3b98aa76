/*
 * Packs the outcome of reading one picture into a string of bytes and unpacks it with checks. A
 * made picture is its mark, the picture, a flag byte with the silhouette after it if there is one,
 * the reason for having none, and the counted warnings; a refusal is its mark and a message.
 * Numbers are 32 bits and texts carry their length in front. read_answer() takes the fields in
 * exactly the order answer_of() writes them, so the two must change together.
 */
#include "picture_answer.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace user_art {
namespace {

constexpr char made_mark = 'M';
constexpr char refused_mark = 'R';
// There are four kinds of warning; an answer with more is broken.
constexpr std::uint32_t most_warnings = 4;

// Lowest byte first: 258 goes out as 2, 1, 0, 0, and Reader::number() builds it up again from the
// last byte down.
void put_number(std::string &out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>(value >> shift & 0xFF);
}

void put_text(std::string &out, const std::string &text) {
    put_number(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

void put_image(std::string &out, const bmp::IndexedImage &image) {
    put_number(out, static_cast<std::uint32_t>(image.width));
    put_number(out, static_cast<std::uint32_t>(image.height));
    out.append(image.pixels.begin(), image.pixels.end());
}

[[noreturn]] void broken() {
    throw std::runtime_error("its reader handed back a broken answer");
}

class Reader {
  public:
    explicit Reader(const std::string &bytes) : bytes_(bytes) {}

    std::string take(std::size_t count) {
        // Subtracted rather than added, since at_ never passes the size while at_ + count might
        // overflow.
        if (count > bytes_.size() - at_)
            broken();
        std::string taken = bytes_.substr(at_, count);
        at_ += count;
        return taken;
    }
    std::uint32_t number() {
        const std::string bytes = take(4);
        std::uint32_t value = 0;
        for (int index = 3; index >= 0; --index)
            value = value << 8 | static_cast<unsigned char>(bytes[index]);
        return value;
    }
    std::string text() { return take(number()); }
    bmp::IndexedImage image(int width, int height) {
        // The size must be the one asked for before any pixel is taken, so the caller and not the
        // answer decides how much is copied.
        if (number() != std::uint32_t(width) || number() != std::uint32_t(height))
            broken();
        const std::string pixels = take(static_cast<std::size_t>(width) * height);
        if (std::any_of(pixels.begin(), pixels.end(),
                        [](char pixel) { return static_cast<unsigned char>(pixel) > 15; }))
            broken();
        return {
            width, height, {pixels.begin(), pixels.end()}
        };
    }
    bool at_end() const { return at_ == bytes_.size(); }

  private:
    // Refers to the caller's string, which must outlive the reader.
    const std::string &bytes_;
    std::size_t at_ = 0;
};

} // namespace

std::string answer_of(const MadePicture &made) {
    std::string out(1, made_mark);
    put_image(out, made.picture);
    out += made.silhouette ? '\1' : '\0';
    if (made.silhouette)
        put_image(out, *made.silhouette);
    put_text(out, made.why_no_silhouette);
    put_number(out, static_cast<std::uint32_t>(made.warnings.size()));
    for (const PictureWarning &warning : made.warnings) {
        put_text(out, warning.sheet);
        put_text(out, warning.line);
    }
    return out;
}

// The message must be one line and not empty, or read_answer() calls the answer broken.
std::string refusal_answer(const std::string &message) {
    std::string out(1, refused_mark);
    put_text(out, message);
    return out;
}

MadePicture read_answer(const std::string &answer, int width, int height, int silhouette_size) {
    Reader reader(answer);
    const std::string mark = reader.take(1);
    if (mark[0] == refused_mark) {
        const std::string message = reader.text();
        if (!reader.at_end() || message.empty() || message.find('\n') != std::string::npos)
            broken();
        throw std::runtime_error(message);
    }
    if (mark[0] != made_mark)
        broken();
    MadePicture made;
    made.picture = reader.image(width, height);
    const std::string has_silhouette = reader.take(1);
    if (has_silhouette[0] == '\1')
        made.silhouette = reader.image(silhouette_size, silhouette_size);
    else if (has_silhouette[0] != '\0')
        broken();
    made.why_no_silhouette = reader.text();
    const std::uint32_t warnings = reader.number();
    if (warnings > most_warnings)
        broken();
    for (std::uint32_t index = 0; index < warnings; ++index) {
        // Braces evaluate from left to right, so the sheet is read before the line, as it was
        // written; parentheses would not promise that.
        PictureWarning warning{reader.text(), reader.text()};
        if (warning.line.empty() || warning.line.find('\n') != std::string::npos ||
            warning.sheet.find('\n') != std::string::npos)
            broken();
        made.warnings.push_back(std::move(warning));
    }
    // Bytes left over mean the fields were not what they seemed.
    if (!reader.at_end())
        broken();
    return made;
}

} // namespace user_art
