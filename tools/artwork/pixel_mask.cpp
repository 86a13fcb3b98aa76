/*
 * Works on pixels named by their row-major index, y * width + x. connected_parts grows each part
 * through neighbours_of, which keeps to the picture's bounds, so the mask can be indexed without
 * another check.
 */
#include "pixel_mask.h"

#include <algorithm>
#include <numeric>

namespace artwork {

std::size_t Mask::count() const {
    // Counts only entries equal to 1, while the other functions take any nonzero entry as set.
    return static_cast<std::size_t>(std::count(set.begin(), set.end(), 1));
}

void neighbours_of(int index, int width, int height, std::vector<int> &out, Touching touching) {
    const int x = index % width;
    const int y = index / width;
    out.clear();
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const bool corner = dx != 0 && dy != 0;
            if ((dx == 0 && dy == 0) || (corner && touching == Touching::sides))
                continue;
            // Checked on x and y, not on the index: in a picture 10 wide, index 9 plus 1 would
            // wrap to the next row.
            if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height)
                out.push_back(index + dy * width + dx);
        }
}

bool on_border(int index, int width, int height) {
    const int x = index % width;
    const int y = index / width;
    return x == 0 || y == 0 || x + 1 == width || y + 1 == height;
}

std::vector<std::vector<int>> connected_parts(const Mask &mask, Touching touching) {
    std::vector<std::vector<int>> parts;
    std::vector<bool> seen(mask.set.size());
    std::vector<int> beside;
    for (int start = 0; start < static_cast<int>(mask.set.size()); ++start) {
        if (!mask.set[start] || seen[start])
            continue;
        std::vector<int> part{start};
        seen[start] = true;
        // The part is its own queue: pixels added at the end are visited in turn. Marking them
        // seen when added keeps duplicates out.
        for (std::size_t next = 0; next < part.size(); ++next) {
            neighbours_of(part[next], mask.width, mask.height, beside, touching);
            for (int neighbour : beside)
                if (mask.set[neighbour] && !seen[neighbour]) {
                    seen[neighbour] = true;
                    part.push_back(neighbour);
                }
        }
        parts.push_back(std::move(part));
    }
    // Parts of equal size stay in the order of their first pixel.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const auto &a, const auto &b) { return a.size() > b.size(); });
    return parts;
}

double overlap(const Mask &a, const Mask &b) {
    std::size_t both = 0, either = 0;
    for (std::size_t i = 0; i < a.set.size(); ++i) {
        both += a.set[i] && b.set[i];
        either += a.set[i] || b.set[i];
    }
    return either == 0 ? 1.0 : double(both) / double(either);
}

} // namespace artwork
