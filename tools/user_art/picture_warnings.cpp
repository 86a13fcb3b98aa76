/*
 * Judges a source drawing, and the subject and silhouette found in it, and words a short and a
 * long text for each thing wrong. The silhouette is judged on its white pixels, sharpness on the
 * source's size, and darkness on the subject where there is one. At most four warnings come back,
 * the number that read_answer() accepts, so a fifth kind needs its limit raised.
 */
#include "picture_warnings.h"

#include "pixel_box.h"
#include "silhouette_check.h"

#include <algorithm>

namespace user_art {
namespace {

constexpr int block_pixels = 41 * 41;

// Rounds down, so 2 of 3 is "66 %"; an empty whole gives "0 %" instead of a division by zero.
std::string percent(std::size_t part, std::size_t whole) {
    return std::to_string(whole == 0 ? 0 : part * 100 / whole) + " %";
}

// The pixels of the smallest rectangle that holds the mask's.
std::size_t rectangle_round(const artwork::Mask &mask) {
    const auto set = pixel_box::find(mask.width, mask.height, [&](int x, int y) {
        return mask.set[std::size_t(y) * mask.width + x];
    });
    // The edges are inclusive, hence the + 1: left 3 and right 5 are three columns. A mask with
    // nothing set gives 0.
    return set ? std::size_t(set->right - set->left + 1) * (set->bottom - set->top + 1) : 0;
}

// The share of the painted pixels that are too dark to show on black.
std::pair<std::size_t, std::size_t> dark_pixels(const artwork::RgbaImage &image) {
    // The luma weights below add up to 1000, so luma runs from 0 to 255: pure blue comes to 29,
    // while white at alpha 128 counts as a grey of 128.
    std::size_t dark = 0, painted = 0;
    for (const artwork::Rgba &pixel : image.pixels) {
        // Less than half opaque counts as not painted, neither dark nor light.
        if (pixel.a < 128)
            continue;
        ++painted;
        // Premultiplied: the colour as shown over black.
        dark += (299 * pixel.r + 587 * pixel.g + 114 * pixel.b) / 1000 < darkest_visible_luma;
    }
    return {dark, painted};
}

// An SVG document is judged on a rendering of a size that shows its colours.
artwork::RgbaImage pixels_of(const artwork::Drawing &drawing) {
    constexpr int judged_size = 256;
    if (drawing.svg.empty())
        return drawing.pixels;
    return artwork::render(drawing, judged_size, judged_size,
                           artwork::fit_centred(drawing.box, judged_size, judged_size));
}

} // namespace

std::vector<PictureWarning> picture_warnings(const artwork::Drawing &source,
                                             const std::optional<artwork::Drawing> &subject,
                                             const std::optional<bmp::IndexedImage> &silhouette) {
    std::vector<PictureWarning> warnings;
    if (silhouette) {
        const artwork::Mask white = artwork::white_of(*silhouette);
        const std::size_t rectangle = rectangle_round(white);
        // Multiplied out, so that no share is rounded down before it is compared. An empty
        // silhouette has a rectangle of 0, and without the test for that, 0 >= 0 would call it
        // full.
        if (white.count() * 100 > std::size_t(block_pixels) * fullest_silhouette_percent ||
            (rectangle > 0 && white.count() * 100 >= rectangle * fullest_rectangle_percent))
            warnings.push_back(
                {"fills its block",
                 "the silhouette is a solid block (" + percent(white.count(), block_pixels) +
                     " of its block, " + percent(white.count(), rectangle) +
                     " of the rectangle round it), so no background was found around the "
                     "animal; give a picture on a plain background or with transparency"});
        const std::size_t pieces = artwork::silhouette_parts(white).size();
        if (artwork::connectedness(white) < artwork::least_connectedness)
            warnings.push_back({"in " + std::to_string(pieces) + " pieces",
                                "the silhouette falls into " + std::to_string(pieces) +
                                    " pieces; give a picture of the whole animal on a plain "
                                    "background"});
    }
    // An SVG document has no pixel size to be too small.
    if (source.svg.empty()) {
        const int longer = std::max(source.pixels.width, source.pixels.height);
        if (longer < least_sharp_side)
            warnings.push_back(
                {"small, will blur",
                 "the picture is only " + std::to_string(source.pixels.width) + " x " +
                     std::to_string(source.pixels.height) +
                     " pixels and will look blurred in the game; give one at least " +
                     std::to_string(least_sharp_side) + " pixels on its longer side"});
    }
    const auto [dark, painted] = dark_pixels(pixels_of(subject ? *subject : source));
    // With nothing painted both sides are 0 and there is no warning.
    if (dark * 100 > painted * most_dark_percent)
        warnings.push_back(
            {"too dark", percent(dark, painted) +
                             " of the picture is darker than the game's black screen can "
                             "show, so it will look black; give a lighter picture"});
    return warnings;
}

} // namespace user_art
