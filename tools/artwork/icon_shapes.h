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

// The icon mirrored left to right within its box.
Icon mirrored(const Icon &icon);

} // namespace artwork
