// A JHF glyph is a 5-column number, a 3-column count of coordinate pairs and
// the pairs, each coordinate a letter standing for its distance from 'R'; the
// first pair is the left and right edge of the glyph, " R" lifts the pen.
// Long glyphs may go on over following lines.
#include "hershey_font.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>

namespace platform_data {

namespace {

constexpr int first_char = 32;
constexpr int glyph_count = 95; // printable ASCII
constexpr char coordinate_origin = 'R';

// Pixels per font unit are s * scale / 100 at character size s. At size 4 the
// widest play-field labels ("PENGUIN", "KANGAROO") keep inside their
// rectangles, and the cell is 15 rows, so a line drawn at y 465 ends on row
// 479. The letters are drawn narrower than the Hershey face's proportions:
// at the same width a true-shaped capital would be under seven rows high.
constexpr std::uint16_t x_scale = 7;
constexpr std::uint16_t y_scale = 11;
constexpr std::uint16_t scale_denominator = 100;

struct HersheyPoint {
    int x, y;
    bool pen_down;
};

struct HersheyGlyph {
    int left, right;
    std::vector<HersheyPoint> points;
};

// Reads the glyphs one after the other from `text`.
class JhfReader {
  public:
    explicit JhfReader(const std::string &text) : text_(text) {}

    bool next(HersheyGlyph &glyph, std::string &why) {
        while (pos_ < text_.size() && (text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
        int pairs = 0;
        if (pos_ + 8 > text_.size() || !count_at(pos_ + 5, pairs) || pairs < 1) {
            why = "glyph " + std::to_string(glyph_number_) + " has no valid header";
            return false;
        }
        pos_ += 8;
        std::string data;
        while (data.size() < 2 * static_cast<std::size_t>(pairs) && pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c != '\n' && c != '\r')
                data += c;
        }
        if (data.size() < 2 * static_cast<std::size_t>(pairs)) {
            why = "glyph " + std::to_string(glyph_number_) + " ends early";
            return false;
        }
        glyph = HersheyGlyph{data[0] - coordinate_origin, data[1] - coordinate_origin, {}};
        bool pen_down = false;
        for (std::size_t i = 2; i < data.size(); i += 2) {
            if (data[i] == ' ' && data[i + 1] == coordinate_origin) {
                pen_down = false;
                continue;
            }
            glyph.points.push_back(
                {data[i] - coordinate_origin, data[i + 1] - coordinate_origin, pen_down});
            pen_down = true;
        }
        ++glyph_number_;
        return true;
    }

  private:
    // The three columns of the pair count, right-aligned.
    bool count_at(std::size_t at, int &count) const {
        const char *begin = text_.data() + at, *end = begin + 3;
        while (begin < end && *begin == ' ')
            ++begin;
        const auto [rest, error] = std::from_chars(begin, end, count);
        return error == std::errc{} && rest == end;
    }

    const std::string &text_;
    std::size_t pos_ = 0;
    int glyph_number_ = 0;
};

} // namespace

bool stroke_font_from_hershey(const std::string &jhf, platform::StrokeFont &out, std::string &why) {
    std::vector<HersheyGlyph> glyphs(glyph_count);
    JhfReader reader(jhf);
    int top = INT_MAX, bottom = INT_MIN;
    for (HersheyGlyph &glyph : glyphs) {
        if (!reader.next(glyph, why))
            return false;
        for (const HersheyPoint &point : glyph.points) {
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
    }
    if (top > bottom || bottom - top > UINT8_MAX) {
        why = "its glyphs have no strokes, or a cell taller than 255 units";
        return false;
    }

    platform::StrokeFont font;
    font.x_scale = x_scale;
    font.y_scale = y_scale;
    font.scale_denominator = scale_denominator;
    font.cell_height = static_cast<std::uint8_t>(bottom - top);
    font.first_char = first_char;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const HersheyGlyph &glyph = glyphs[i];
        const int advance = glyph.right - glyph.left;
        const bool inside_edges =
            std::all_of(glyph.points.begin(), glyph.points.end(), [&](const HersheyPoint &point) {
                return point.x >= glyph.left && point.x <= glyph.right;
            });
        if (advance < 0 || advance > 127 || !inside_edges) {
            why = "the glyph of character " + std::to_string(first_char + i) +
                  " reaches outside its edges or is wider than 127 units";
            return false;
        }
        platform::StrokeGlyph converted{static_cast<std::uint8_t>(advance), {}};
        for (const HersheyPoint &point : glyph.points)
            converted.points.push_back({static_cast<std::uint8_t>(point.x - glyph.left),
                                        static_cast<std::uint8_t>(point.y - top), point.pen_down});
        font.glyphs.push_back(std::move(converted));
    }
    out = std::move(font);
    return true;
}

} // namespace platform_data
