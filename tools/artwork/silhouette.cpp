#include "silhouette.h"

#include "raster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace artwork {
namespace {

// Each silhouette pixel is judged from supersampling x supersampling rendered samples.
constexpr int supersampling = 8;
constexpr int samples_per_pixel = supersampling * supersampling;
constexpr int pixel_count = silhouette_size * silhouette_size;

// A pixel belongs to the body when at least half of it is painted.
constexpr int body_coverage = 255 * samples_per_pixel / 2;
// A sample is dark when its colour's luma (0..255) is below this: the icons
// draw eyes and noses near black, and no large part of a body that dark.
constexpr int dark_luma = 56;
// A body pixel is dark when at least this many of its samples are.
constexpr int dark_samples = samples_per_pixel * 35 / 100;
// A dark area larger than this is a part of the body (a patch), not a
// feature to cut: an eye at 40 pixels is a few pixels across.
constexpr std::size_t largest_feature = 30;
// A feature is about as wide as it is tall; a dark area longer than this
// many times its width is a stripe, a part of the coat.
constexpr int longest_feature_ratio = 3;
// A body pixel next to one lighter by at least this much luma is cut, which
// draws the inner outlines that make some animals: a penguin's white front,
// a skunk's stripe, a tiger's stripes.
constexpr int outline_step = 255 * 35 / 100;
// An inner outline shorter than this (8-connected pixels) is a speck of
// texture, a stripe's end, not a line that draws a part.
constexpr std::size_t shortest_outline = 8;

struct PixelSurvey {
    Mask body{silhouette_size, silhouette_size};
    Mask dark{silhouette_size, silhouette_size};
    std::vector<int> luma; // of the painted part of the pixel, 0..255
};

int luma_of(const Rgba &sample) {
    return (299 * sample.r + 587 * sample.g + 114 * sample.b) / 1000;
}

bool is_dark(const Rgba &sample) {
    // The colour is premultiplied, so the threshold is scaled by the sample's coverage.
    return sample.a >= 128 && luma_of(sample) * 255 < dark_luma * sample.a;
}

PixelSurvey survey(const RgbaImage &samples) {
    PixelSurvey result;
    for (int y = 0; y < silhouette_size; ++y)
        for (int x = 0; x < silhouette_size; ++x) {
            int coverage = 0;
            int dark = 0;
            int luma = 0;
            for (int sy = 0; sy < supersampling; ++sy)
                for (int sx = 0; sx < supersampling; ++sx) {
                    const Rgba &sample = samples.at(x * supersampling + sx, y * supersampling + sy);
                    coverage += sample.a;
                    luma += luma_of(sample);
                    dark += is_dark(sample);
                }
            const bool body = coverage >= body_coverage;
            const int index = y * silhouette_size + x;
            result.body.set[index] = body;
            result.dark.set[index] = body && dark >= dark_samples;
            result.luma.push_back(coverage > 0 ? luma * 255 / coverage : 0);
        }
    return result;
}

// Enclosed: the area touches neither the background nor the picture's edge.
bool enclosed(const PixelSurvey &pixels, const std::vector<int> &area) {
    std::vector<int> beside;
    for (int index : area) {
        if (on_border(index, silhouette_size, silhouette_size))
            return false;
        neighbours_of(index, silhouette_size, silhouette_size, beside);
        for (int neighbour : beside)
            if (!pixels.body.set[neighbour])
                return false;
    }
    return true;
}

// Eyes, nostrils and mouths are compact; a tiger's stripes are not.
bool compact(const std::vector<int> &area) {
    int left = silhouette_size, top = silhouette_size, right = -1, bottom = -1;
    for (int index : area) {
        left = std::min(left, index % silhouette_size);
        right = std::max(right, index % silhouette_size);
        top = std::min(top, index / silhouette_size);
        bottom = std::max(bottom, index / silhouette_size);
    }
    const int width = right - left + 1, height = bottom - top + 1;
    return width <= longest_feature_ratio * height && height <= longest_feature_ratio * width;
}

bool below_lighter_part(const PixelSurvey &pixels, int index) {
    std::vector<int> beside;
    neighbours_of(index, silhouette_size, silhouette_size, beside);
    for (int neighbour : beside)
        if (pixels.body.set[neighbour] &&
            pixels.luma[neighbour] - pixels.luma[index] >= outline_step)
            return true;
    return false;
}

// Takes the pixels out of the silhouette unless that leaves it in more
// pieces than it had; says whether it did.
bool cut_keeping_one_piece(Mask &silhouette, const std::vector<int> &cut) {
    const std::size_t pieces_before = connected_parts(silhouette).size();
    for (int index : cut)
        silhouette.set[index] = 0;
    if (connected_parts(silhouette).size() <= pieces_before)
        return true;
    for (int index : cut)
        silhouette.set[index] = 1;
    return false;
}

// Moves the art so that its top-left corner falls on a pixel's corner: an
// edge that fills its pixels stays crisp.
Placement snapped_to_pixels(Placement placement, const Box &art) {
    auto snap = [&](double offset, double start) {
        const double corner = offset + start * placement.scale;
        return offset + std::round(corner / supersampling) * supersampling - corner;
    };
    placement.x = snap(placement.x, art.left);
    placement.y = snap(placement.y, art.top);
    return placement;
}

PixelSurvey survey_of(const Drawing &drawing) {
    const std::optional<Box> art = ink_box(drawing);
    if (!art)
        throw std::runtime_error("nothing is painted in it");
    constexpr int canvas = silhouette_size * supersampling;
    return survey(render(drawing, canvas, canvas,
                         snapped_to_pixels(fit_centred(*art, canvas, canvas), *art)));
}

} // namespace

Mask outline_of(const Drawing &drawing) {
    return survey_of(drawing).body;
}

bmp::IndexedImage make_silhouette(const Drawing &drawing) {
    const PixelSurvey pixels = survey_of(drawing);
    Mask silhouette = pixels.body;

    // The small enclosed dark features first, each whole: they are what a face reads by.
    for (const std::vector<int> &area : connected_parts(pixels.dark))
        if (area.size() <= largest_feature && compact(area) && enclosed(pixels, area))
            cut_keeping_one_piece(silhouette, area);
    // Then the inner outlines long enough to read as lines, pixel by pixel,
    // so that an outline that would cut a part away keeps the one pixel that
    // holds the part on.
    Mask outlines(silhouette_size, silhouette_size);
    for (int index = 0; index < pixel_count; ++index)
        outlines.set[index] = silhouette.set[index] && below_lighter_part(pixels, index);
    for (const std::vector<int> &outline : connected_parts(outlines, Touching::sides_and_corners))
        if (outline.size() >= shortest_outline)
            for (int index : outline)
                cut_keeping_one_piece(silhouette, {index});

    bmp::IndexedImage result{silhouette_size, silhouette_size, {}};
    for (std::uint8_t set : silhouette.set)
        result.pixels.push_back(set ? silhouette_colour : 0);
    return result;
}

} // namespace artwork
