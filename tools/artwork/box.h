// A box in a drawing's own units: an icon's view box, a picture's pixels.
#pragma once

namespace artwork {

struct Box {
    double left, top, width, height;
};

} // namespace artwork
