#include "silhouette_check.h"

#include "pixel_box.h"

#include <algorithm>
#include <cstdio>

namespace artwork {
namespace {

constexpr int block_size = 41;

std::string figure(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

Mask white_of(const bmp::IndexedImage &silhouette) {
    Mask mask(silhouette.width, silhouette.height);
    for (std::size_t index = 0; index < silhouette.pixels.size(); ++index)
        mask.set[index] = silhouette.pixels[index] != 0;
    return mask;
}

std::vector<std::vector<int>> silhouette_parts(const Mask &mask) {
    return connected_parts(mask, Touching::sides_and_corners);
}

double connectedness(const Mask &mask) {
    const std::size_t white = mask.count();
    if (white == 0)
        return 1;
    return double(silhouette_parts(mask).front().size()) / double(white);
}

Mask centred_in_block(const Mask &mask) {
    Mask block(block_size, block_size);
    const auto white = pixel_box::find(mask.width, mask.height, [&](int x, int y) {
        return mask.set[std::size_t(y) * mask.width + x];
    });
    if (!white)
        return block;
    const auto [left, top, right, bottom] = *white;
    const int dx = (block_size - (right - left + 1)) / 2 - left;
    const int dy = (block_size - (bottom - top + 1)) / 2 - top;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const int bx = x + dx, by = y + dy;
            if (bx >= 0 && by >= 0 && bx < block_size && by < block_size)
                block.set[std::size_t(by) * block_size + bx] =
                    mask.set[std::size_t(y) * mask.width + x];
        }
    return block;
}

std::vector<SilhouetteFigures> check_silhouettes(const std::vector<CheckedSilhouette> &set) {
    std::vector<Mask> blocks;
    for (const CheckedSilhouette &silhouette : set)
        blocks.push_back(centred_in_block(white_of(silhouette.image)));
    std::vector<SilhouetteFigures> figures;
    for (std::size_t i = 0; i < set.size(); ++i) {
        const Mask white = white_of(set[i].image);
        SilhouetteFigures row{set[i].name, connectedness(white), 0, "",
                              overlap(white, set[i].picture_outline)};
        for (std::size_t j = 0; j < set.size(); ++j) {
            const double with_other = i == j ? 0 : overlap(blocks[i], blocks[j]);
            if (with_other > row.largest_overlap) {
                row.largest_overlap = with_other;
                row.overlapped = set[j].name;
            }
        }
        figures.push_back(row);
    }
    return figures;
}

std::string silhouette_report(const std::vector<SilhouetteFigures> &figures) {
    std::string text = "silhouette     in one piece  most like         overlap  own picture\n";
    for (const SilhouetteFigures &row : figures) {
        char line[128];
        std::snprintf(line, sizeof line, "%-14s %-13s %-17s %-8s %s\n", row.name.c_str(),
                      figure(row.connectedness).c_str(), row.overlapped.c_str(),
                      figure(row.largest_overlap).c_str(), figure(row.picture_match).c_str());
        text += line;
    }
    return text + "bounds: in one piece >= " + figure(least_connectedness) +
           ", overlap <= " + figure(most_overlap) +
           ", own picture >= " + figure(least_picture_match) + "\n";
}

std::vector<std::string> silhouette_faults(const std::vector<SilhouetteFigures> &figures) {
    std::vector<std::string> faults;
    for (const SilhouetteFigures &row : figures) {
        if (row.connectedness < least_connectedness)
            faults.push_back(row.name + " is in pieces: its largest part holds " +
                             figure(row.connectedness) + " of it");
        if (row.largest_overlap > most_overlap)
            faults.push_back(row.name + " looks like " + row.overlapped + " (overlap " +
                             figure(row.largest_overlap) + ")");
        if (row.picture_match < least_picture_match)
            faults.push_back(row.name + " does not show its picture's animal (overlap " +
                             figure(row.picture_match) + ")");
    }
    return faults;
}

} // namespace artwork
