// A yes/no value per pixel of a picture, and its 4-connected parts: what the
// silhouette maker, the background finder and the silhouette check share.
#pragma once

#include <cstdint>
#include <vector>

namespace artwork {

// Pixels that touch only at a corner are one part with eight neighbours, two with four.
enum class Touching { sides, sides_and_corners };

struct Mask {
    int width;
    int height;
    std::vector<std::uint8_t> set; // row-major, 1 where the pixel belongs

    Mask(int width, int height) : width(width), height(height), set(std::size_t(width) * height) {}
    std::size_t count() const;
};

// The up to four pixels beside a pixel (eight with the corners), inside a
// width x height picture.
void neighbours_of(int index, int width, int height, std::vector<int> &out,
                   Touching touching = Touching::sides);

// Whether the pixel lies on the picture's outermost row or column.
bool on_border(int index, int width, int height);

// The connected parts of the set pixels, largest first; each lists its pixels.
std::vector<std::vector<int>> connected_parts(const Mask &mask,
                                              Touching touching = Touching::sides);

// Intersection over union of two masks of one size; 1 when both are empty.
double overlap(const Mask &a, const Mask &b);

} // namespace artwork
