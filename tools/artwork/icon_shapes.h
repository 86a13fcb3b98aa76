// Editing an icon shape by shape. The icon set draws each icon as one group
// of self-closing shape elements, in painting order.
#pragma once

#include "icon_set.h"

#include <string>
#include <vector>

namespace artwork {

struct ShapeGroup {
    std::string open;                // the group's start tag
    std::vector<std::string> shapes; // one element each
    std::string close;               // the group's end tag
};

// Throws std::runtime_error for a body that is not one group of shapes.
ShapeGroup split_shapes(const std::string &body);

// The icon without the shapes that lie wholly above the line y (icon units).
// Throws std::runtime_error when no shape does, so an edit that no longer
// matches its icon is noticed.
Icon without_shapes_above(const Icon &icon, double y);

// The icon with every shape painted in `from` painted in `to` instead.
struct Recolour {
    const char *from; // a fill exactly as the icon writes it: "#636363"
    const char *to;
};

// Throws std::runtime_error when a colour to change is not in the icon.
Icon recoloured(const Icon &icon, const std::vector<Recolour> &changes);

// The icon without the shapes painted in the colour. Throws std::runtime_error when none is.
Icon without_shapes_coloured(const Icon &icon, const char *fill);

// How a shape taken into another drawing is placed there: its point (u, v)
// lands at (x + u * scale, y + v * scale).
struct ShapePlacement {
    double x, y, scale;
};

// The icon with the shapes of `donor` painted in `fill` drawn over it, placed
// so, and with the box that holds the result. Throws std::runtime_error when
// the donor has no shape of that colour.
Icon with_shapes_of(const Icon &icon, const Icon &donor, const char *fill,
                    const ShapePlacement &placement, const Box &box);

// The icon mirrored left to right within its box.
Icon mirrored(const Icon &icon);

} // namespace artwork
