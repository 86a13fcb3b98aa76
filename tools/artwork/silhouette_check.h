// The figures that say whether a set of silhouettes can be played: each one
// holds together, no two look alike, and each shows the animal of its
// picture. make_artwork reports them and refuses a set outside the bounds.
#pragma once

#include "bmp_writer.h"
#include "pixel_mask.h"

#include <string>
#include <vector>

namespace artwork {

// The largest part holds at least this share of the white pixels. Pixels
// that touch at a corner hold together: a thin leg or antler drawn as a
// diagonal line of pixels is one with the body, as the eye sees it.
inline constexpr double least_connectedness = 0.95;
// Two silhouettes, each centred in its 41 x 41 block, overlap (intersection
// over union) by at most this, taken as the best over moving one against the
// other by up to most_shift pixels each way and over mirroring it: a child
// does not land the silhouette centred, and an animal facing the other way is
// the same shape. The centred overlap is reported beside it. The bound holds
// the figure as reported, to two places (as_reported).
inline constexpr double most_overlap = 0.65;
inline constexpr int most_shift = 3;
// The silhouette overlaps its own picture's outline at 40 x 40 by at least this.
inline constexpr double least_picture_match = 0.8;

struct SilhouetteFigures {
    std::string name;
    double connectedness;           // the largest part's share of the white pixels
    double largest_overlap;         // with any other silhouette of the set
    std::string overlapped;         // the name of that other one
    double largest_shifted_overlap; // with any other, shifted or mirrored (shifted_overlap)
    std::string shifted_overlapped;
    double picture_match; // overlap with the picture's outline
};

struct CheckedSilhouette {
    std::string name;
    bmp::IndexedImage image; // 40 x 40, non-zero where white
    Mask picture_outline;    // the picture's drawing, scaled as the silhouette is
};

// The silhouette's white pixels as a mask.
Mask white_of(const bmp::IndexedImage &silhouette);
// The largest part's share of the mask's pixels; 1 for an empty one.
double connectedness(const Mask &mask);
// The mask's parts, with corners touching, largest first.
std::vector<std::vector<int>> silhouette_parts(const Mask &mask);
// The mask moved so that its painted box sits in the middle of a 41 x 41 block.
Mask centred_in_block(const Mask &mask);

// The largest overlap of a with b moved by up to most_shift pixels across
// and down, b as it is or mirrored left to right where it stands. Both are
// blocks of one size.
double shifted_overlap(const Mask &a, const Mask &b);

std::vector<SilhouetteFigures> check_silhouettes(const std::vector<CheckedSilhouette> &set);

// The figure rounded to the two places the report gives it.
double as_reported(double figure);

// A table of the figures, one line per silhouette, and the bounds.
std::string silhouette_report(const std::vector<SilhouetteFigures> &figures);
// One line per figure outside its bound; empty when the set passes.
std::vector<std::string> silhouette_faults(const std::vector<SilhouetteFigures> &figures);

} // namespace artwork
