/*
 * Measures how well each silhouette of a set holds together, differs from the others and matches
 * its picture, then turns the figures into a table and a list of complaints. Images become masks
 * first; comparisons between silhouettes use copies centred in a common block, while the
 * comparison with the picture uses the mask where it stands. check_silhouettes produces the rows
 * that silhouette_report and silhouette_faults both read, so the two describe the same
 * measurements.
 */
#include "silhouette_check.h"

#include "pixel_box.h"

#include <algorithm>
#include <cmath>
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
    // Returning here also keeps front() off an empty list. Otherwise the first part must be the
    // largest: 190 of 200 white pixels in it give 0.95.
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
    // A box over columns 0 to 29 is 30 wide, so dx = (41 - 30) / 2 - 0 = 5 and it lands on 5 to
    // 34. The division drops the half, which leaves the odd spare column on the right, and
    // likewise the spare row at the bottom.
    const int dx = (block_size - (right - left + 1)) / 2 - left;
    const int dy = (block_size - (bottom - top + 1)) / 2 - top;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            const int bx = x + dx, by = y + dy;
            // A box larger than the block loses its overhang here instead of being written outside
            // the block.
            if (bx >= 0 && by >= 0 && bx < block_size && by < block_size)
                block.set[std::size_t(by) * block_size + bx] =
                    mask.set[std::size_t(y) * mask.width + x];
        }
    return block;
}

namespace {

// The mask mirrored left to right where it stands: its painted box stays.
Mask mirrored_in_place(const Mask &mask) {
    Mask mirrored(mask.width, mask.height);
    const auto box = pixel_box::find(mask.width, mask.height, [&](int x, int y) {
        return mask.set[std::size_t(y) * mask.width + x];
    });
    if (!box)
        return mirrored;
    // Column x goes to left + right - x, so a box on 5 to 34 stays there, with 5 and 34 swapped.
    // Mirroring about the middle of a 41-wide block would move it to 6 to 35 and add a shift of
    // its own.
    for (int y = box->top; y <= box->bottom; ++y)
        for (int x = box->left; x <= box->right; ++x)
            mirrored.set[std::size_t(y) * mask.width + box->left + box->right - x] =
                mask.set[std::size_t(y) * mask.width + x];
    return mirrored;
}

} // namespace

double shifted_overlap(const Mask &a, const Mask &b) {
    const int w = a.width, h = a.height;
    double largest = 0;
    // Tries 2 x 7 x 7 = 98 placements, each a full pass over the block. The unmoved, unmirrored
    // one is among them.
    for (const Mask &other : {b, mirrored_in_place(b)})
        for (int dy = -most_shift; dy <= most_shift; ++dy)
            for (int dx = -most_shift; dx <= most_shift; ++dx) {
                std::size_t both = 0, either = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        // b moved by dx shows at x what it had at x - dx. Both coordinates are
                        // tested before the lookup, since a bx of -1 would otherwise read the end
                        // of the row above; outside its block b counts as unpainted.
                        const int bx = x - dx, by = y - dy;
                        const bool in_b = bx >= 0 && by >= 0 && bx < w && by < h &&
                                          other.set[std::size_t(by) * w + bx];
                        const bool in_a = a.set[std::size_t(y) * w + x];
                        both += in_a && in_b;
                        either += in_a || in_b;
                    }
                // Two empty masks have no union to divide by, and leave the result at 0.
                if (either > 0)
                    largest = std::max(largest, double(both) / double(either));
            }
    return largest;
}

std::vector<SilhouetteFigures> check_silhouettes(const std::vector<CheckedSilhouette> &set) {
    // Each block is compared with all the others, so they are built once, in the order of the set:
    // blocks[i] belongs to set[i].
    std::vector<Mask> blocks;
    for (const CheckedSilhouette &silhouette : set)
        blocks.push_back(centred_in_block(white_of(silhouette.image)));
    std::vector<SilhouetteFigures> figures;
    for (std::size_t i = 0; i < set.size(); ++i) {
        const Mask white = white_of(set[i].image);
        // The values are given by position and must follow the order of the struct's fields. The
        // picture's outline is placed as its silhouette is, so centring the mask first would spoil
        // that match.
        SilhouetteFigures row{set[i].name,
                              connectedness(white),
                              0,
                              "",
                              0,
                              "",
                              overlap(white, set[i].picture_outline)};
        for (std::size_t j = 0; j < set.size(); ++j) {
            if (i == j)
                continue;
            const double with_other = overlap(blocks[i], blocks[j]);
            // Strictly greater, so the earlier silhouette keeps a tie, and the name stays empty if
            // nothing overlaps. The shifted winner is tracked separately below, as it can be a
            // different silhouette.
            if (with_other > row.largest_overlap) {
                row.largest_overlap = with_other;
                row.overlapped = set[j].name;
            }
            const double shifted = shifted_overlap(blocks[i], blocks[j]);
            if (shifted > row.largest_shifted_overlap) {
                row.largest_shifted_overlap = shifted;
                row.shifted_overlapped = set[j].name;
            }
        }
        figures.push_back(row);
    }
    return figures;
}

double as_reported(double figure) {
    // 0.654 becomes 0.65 and meets a bound of 0.65; 0.656 becomes 0.66 and does not.
    return std::round(figure * 100) / 100;
}

std::string silhouette_report(const std::vector<SilhouetteFigures> &figures) {
    std::string text = "silhouette     in one piece  most like         overlap  own picture  "
                       "shifted, most like  overlap\n";
    for (const SilhouetteFigures &row : figures) {
        char line[160];
        // The widths, each with one space after it, follow the heading above: 14 + 1 starts the
        // second column at 15, 13 + 1 more the third at 29. Change both together. The strings from
        // figure last until the call returns, so their pointers hold.
        std::snprintf(line, sizeof line, "%-14s %-13s %-17s %-8s %-12s %-19s %s\n",
                      row.name.c_str(), figure(row.connectedness).c_str(), row.overlapped.c_str(),
                      figure(row.largest_overlap).c_str(), figure(row.picture_match).c_str(),
                      row.shifted_overlapped.c_str(), figure(row.largest_shifted_overlap).c_str());
        text += line;
    }
    return text + "bounds: in one piece >= " + figure(least_connectedness) +
           ", own picture >= " + figure(least_picture_match) + ", overlap shifted by up to " +
           std::to_string(most_shift) + " pixels or mirrored <= " + figure(most_overlap) + "\n";
}

std::vector<std::string> silhouette_faults(const std::vector<SilhouetteFigures> &figures) {
    std::vector<std::string> faults;
    for (const SilhouetteFigures &row : figures) {
        // The three tests are independent, so one silhouette can add up to three lines. Only the
        // overlap is rounded before its test; the other two figures are compared as computed.
        if (row.connectedness < least_connectedness)
            faults.push_back(row.name + " is in pieces: its largest part holds " +
                             figure(row.connectedness) + " of it");
        if (as_reported(row.largest_shifted_overlap) > most_overlap)
            faults.push_back(row.name + " looks like " + row.shifted_overlapped +
                             " shifted or mirrored (overlap " +
                             figure(row.largest_shifted_overlap) + ")");
        if (row.picture_match < least_picture_match)
            faults.push_back(row.name + " does not show its picture's animal (overlap " +
                             figure(row.picture_match) + ")");
    }
    return faults;
}

} // namespace artwork
