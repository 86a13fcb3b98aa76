/*
 * Brightens the rim of a drawing until it shows on black, and measures how much of the rim is
 * still dark once the picture is down to 16 colours. Both jobs take their mask from drawing_of,
 * which cuts at half coverage, and outline_band, which keeps what lies near the cut.
 * dark_band_share reads the shape from the source and the colours from the indexed picture by one
 * shared index, so the two must have the same size.
 */
#include "outline_contrast.h"

#include "light.h"
#include "pictures/program_palette.h"
#include "platform/ega_colour.h"

#include <algorithm>
#include <cstdio>

namespace artwork {
namespace {

// Lifted a little past 3:1, so that rounding to whole sRGB steps and the
// quantiser's mixes stay above it.
constexpr double lifted_luminance = (least_contrast + 0.1) * 0.05 - 0.05;

Linear linear_of(const Rgba &pixel) {
    return {to_linear(pixel.r), to_linear(pixel.g), to_linear(pixel.b)};
}

Linear lifted(const Linear &c) {
    auto scaled = [&](double by) {
        return Linear{std::min(1.0, c.r * by), std::min(1.0, c.g * by), std::min(1.0, c.b * by)};
    };
    // Scaling the light keeps the hue; a channel that reaches 1 stops there
    // and the others go on. Black has no hue and goes to grey.
    if (luminance(c) <= 0)
        return {lifted_luminance, lifted_luminance, lifted_luminance};
    // The caller passes only colours below 3:1, so a factor of 1 is too dark; the largest factor
    // brings the strongest channel to 1.
    double low = 1, high = 1 / std::max({c.r, c.g, c.b});
    if (luminance(scaled(high)) < lifted_luminance) {
        const Linear top = scaled(high);
        // Luminance is linear in light, so this share lands on the target exactly. Pure blue has
        // 0.0722 and the target is 0.105: 0.0328 / 0.9278 mixes in about 3.5 % white.
        const double white_share = (lifted_luminance - luminance(top)) / (1 - luminance(top));
        return {top.r + (1 - top.r) * white_share, top.g + (1 - top.g) * white_share,
                top.b + (1 - top.b) * white_share};
    }
    for (int step = 0; step < 40; ++step) {
        const double middle = (low + high) / 2;
        (luminance(scaled(middle)) < lifted_luminance ? low : high) = middle;
    }
    // The search keeps high at or above the target throughout, so returning it rather than low
    // never falls short.
    return scaled(high);
}

} // namespace

Mask drawing_of(const RgbaImage &image) {
    Mask drawing(image.width, image.height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        drawing.set[i] = image.pixels[i].a >= 128;
    return drawing;
}

Mask outline_band(const Mask &drawing, int depth) {
    Mask band(drawing.width, drawing.height);
    auto outside = [&](int x, int y) {
        return x < 0 || y < 0 || x >= drawing.width || y >= drawing.height ||
               !drawing.set[std::size_t(y) * drawing.width + x];
    };
    for (int y = 0; y < drawing.height; ++y)
        for (int x = 0; x < drawing.width; ++x) {
            if (outside(x, y))
                continue;
            bool near = false;
            // With depth 3 a pixel in column 2 reaches column -1 and is in the band; one in column
            // 3 is not, unless the drawing ends nearby.
            for (int dy = -depth; dy <= depth && !near; ++dy)
                for (int dx = -depth; dx <= depth && !near; ++dx)
                    near = outside(x + dx, y + dy);
            band.set[std::size_t(y) * drawing.width + x] = near;
        }
    return band;
}

RgbaImage outline_lifted(const RgbaImage &image) {
    const Mask band = outline_band(drawing_of(image), outline_band_depth + 1);
    RgbaImage result = image;
    for (std::size_t i = 0; i < result.pixels.size(); ++i) {
        Rgba &pixel = result.pixels[i];
        const Linear c = linear_of(pixel);
        if (!band.set[i] || contrast_with_black(c) >= least_contrast)
            continue;
        const Linear light = lifted(c);
        // Each channel is rounded up to a whole sRGB step, so no light is lost. Alpha stays as it
        // was, which keeps the drawing's mask the same after the lift.
        pixel = {at_least_linear(light.r), at_least_linear(light.g), at_least_linear(light.b),
                 pixel.a};
    }
    return result;
}

double dark_band_share(const RgbaImage &source, const bmp::IndexedImage &picture) {
    const Mask drawing = drawing_of(source);
    const Mask band = outline_band(drawing);
    std::size_t dark = 0;
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < source.width; ++x) {
            if (!band.set[std::size_t(y) * source.width + x])
                continue;
            Linear sum{0, 0, 0};
            int drawn = 0;
            // Clearing the lowest bit finds the block's even corner: pixel (5, 2) belongs to
            // columns 4 and 5, rows 2 and 3. At an odd width or height the last block is cut
            // short.
            for (int by = y & ~1; by < std::min(source.height, (y & ~1) + 2); ++by)
                for (int bx = x & ~1; bx < std::min(source.width, (x & ~1) + 2); ++bx) {
                    const std::size_t at = std::size_t(by) * source.width + bx;
                    // The band pixel itself is drawn and lies in this block, so drawn ends at 1 or
                    // more and the division below is sound.
                    if (!drawing.set[at])
                        continue;
                    const platform::Rgb c =
                        platform::ega_to_rgb(pictures::program_palette.colors[picture.pixels[at]]);
                    sum = {sum.r + to_linear(c.r), sum.g + to_linear(c.g), sum.b + to_linear(c.b)};
                    ++drawn;
                }
            dark +=
                contrast_with_black({sum.r / drawn, sum.g / drawn, sum.b / drawn}) < least_contrast;
        }
    const std::size_t all = band.count();
    return all == 0 ? 0 : double(dark) / double(all);
}

std::string outline_report(const std::vector<OutlineFigures> &figures) {
    std::string text = "picture        outline below 3:1\n";
    for (const OutlineFigures &row : figures) {
        char line[64];
        std::snprintf(line, sizeof line, "%-14s %.1f %%\n", row.name.c_str(), 100 * row.dark_share);
        text += line;
    }
    char bound[64];
    std::snprintf(bound, sizeof bound, "bound: outline below 3:1 <= %.0f %%\n",
                  100 * most_dark_band);
    return text + bound;
}

// A share of exactly 5 % passes. The comparison uses the unrounded share, so 5.04 % fails although
// it prints as 5.0 %.
std::vector<std::string> outline_faults(const std::vector<OutlineFigures> &figures) {
    std::vector<std::string> faults;
    for (const OutlineFigures &row : figures)
        if (row.dark_share > most_dark_band) {
            char line[128];
            std::snprintf(line, sizeof line,
                          "%s loses its outline on black: %.1f %% of it is below 3:1",
                          row.name.c_str(), 100 * row.dark_share);
            faults.push_back(line);
        }
    return faults;
}

} // namespace artwork
