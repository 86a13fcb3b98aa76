#include "silhouette.h"

#include "raster.h"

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
// A dark area larger than this is a part of the body, not a feature to cut.
constexpr std::size_t largest_feature = 30;
// A body pixel next to one lighter by at least this much luma is cut, which
// draws the inner outlines that make some animals: a penguin's white front,
// a skunk's stripe, a tiger's stripes.
constexpr int outline_step = 255 * 35 / 100;

struct PixelSurvey {
    std::vector<bool> body;
    std::vector<bool> dark;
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
            result.body.push_back(body);
            result.dark.push_back(body && dark >= dark_samples);
            result.luma.push_back(coverage > 0 ? luma * 255 / coverage : 0);
        }
    return result;
}

// The up to four pixels beside a pixel, inside the picture.
std::vector<int> neighbours(int index) {
    const int x = index % silhouette_size;
    const int y = index / silhouette_size;
    std::vector<int> result;
    if (x > 0)
        result.push_back(index - 1);
    if (x + 1 < silhouette_size)
        result.push_back(index + 1);
    if (y > 0)
        result.push_back(index - silhouette_size);
    if (y + 1 < silhouette_size)
        result.push_back(index + silhouette_size);
    return result;
}

bool on_edge(int index) {
    const int x = index % silhouette_size;
    const int y = index / silhouette_size;
    return x == 0 || y == 0 || x + 1 == silhouette_size || y + 1 == silhouette_size;
}

// The dark area that holds start, 4-connected; marks its pixels as seen.
std::vector<int> dark_area(const PixelSurvey &pixels, int start, std::vector<bool> &seen) {
    std::vector<int> area{start};
    seen[start] = true;
    for (std::size_t next = 0; next < area.size(); ++next)
        for (int neighbour : neighbours(area[next]))
            if (pixels.dark[neighbour] && !seen[neighbour]) {
                seen[neighbour] = true;
                area.push_back(neighbour);
            }
    return area;
}

// Enclosed: the area touches neither the background nor the picture's edge.
bool enclosed(const PixelSurvey &pixels, const std::vector<int> &area) {
    for (int index : area) {
        if (on_edge(index))
            return false;
        for (int neighbour : neighbours(index))
            if (!pixels.body[neighbour])
                return false;
    }
    return true;
}

bool below_lighter_part(const PixelSurvey &pixels, int index) {
    for (int neighbour : neighbours(index))
        if (pixels.body[neighbour] && pixels.luma[neighbour] - pixels.luma[index] >= outline_step)
            return true;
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

} // namespace

bmp::IndexedImage make_silhouette(const Drawing &drawing) {
    const std::optional<Box> art = ink_box(drawing);
    if (!art)
        throw std::runtime_error("nothing is painted in it");
    constexpr int canvas = silhouette_size * supersampling;
    const PixelSurvey pixels = survey(render(
        drawing, canvas, canvas, snapped_to_pixels(fit_centred(*art, canvas, canvas), *art)));

    bmp::IndexedImage result{silhouette_size, silhouette_size, {}};
    for (int index = 0; index < pixel_count; ++index)
        result.pixels.push_back(
            pixels.body[index] && !below_lighter_part(pixels, index) ? silhouette_colour : 0);

    std::vector<bool> seen(pixel_count);
    for (int index = 0; index < pixel_count; ++index) {
        if (!pixels.dark[index] || seen[index])
            continue;
        const std::vector<int> area = dark_area(pixels, index, seen);
        if (area.size() <= largest_feature && enclosed(pixels, area))
            for (int cut : area)
                result.pixels[cut] = 0;
    }
    return result;
}

} // namespace artwork
