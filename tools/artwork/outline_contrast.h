// The outline of the animal on the game's black screen. The picture appears
// where the child has just steered the silhouette, so its outline must show
// there: every pixel of the band just inside it stands out from black by
// 3:1 or more. Dark areas inside the animal may stay dark.
#pragma once

#include "bmp_writer.h"
#include "pixel_mask.h"
#include "raster.h"

#include <string>
#include <vector>

namespace artwork {

// How deep the band inside the outline is, in pixels.
inline constexpr int outline_band_depth = 3;
// A picture may have at most this share of its band below 3:1 against black.
inline constexpr double most_dark_band = 0.05;

// The pixels the drawing covers at least half.
Mask drawing_of(const RgbaImage &image);
// The drawing's pixels that lie within depth pixels (across or at a corner)
// of a pixel outside it or of the image's edge.
Mask outline_band(const Mask &drawing, int depth = outline_band_depth);

// The image with every band pixel darker than 3:1 lifted to the nearest
// colour of its hue that reaches 3:1: its light scaled up, and where a
// channel would pass white, mixed towards white. The lift goes one pixel
// deeper than the band, so that every 2 x 2 block the band touches, which
// the eye blends into one colour, is lifted whole.
RgbaImage outline_lifted(const RgbaImage &image);

// The share of the source's outline band that the 16-colour picture shows
// below 3:1 against black, each band pixel seen as the eye sees it at 1x: the
// mean light of its 2 x 2 block's drawn pixels.
double dark_band_share(const RgbaImage &source, const bmp::IndexedImage &picture);

struct OutlineFigures {
    std::string name;
    double dark_share; // dark_band_share of the picture
};

// A table of the figures, one line per picture, and the bound.
std::string outline_report(const std::vector<OutlineFigures> &figures);
// One line per picture outside the bound; empty when the set passes.
std::vector<std::string> outline_faults(const std::vector<OutlineFigures> &figures);

} // namespace artwork
