/*
 * Mirrors an icon by wrapping its body in an SVG group, leaving the box unchanged.
 */
#include "icon_shapes.h"

#include <sstream>

namespace artwork {

Icon mirrored(const Icon &icon) {
    std::ostringstream body;
    // Maps x to 2 * left + width - x: in a box from 0 to 32, 4 becomes 28.
    body << "<g transform=\"translate(" << 2 * icon.box.left + icon.box.width
         << " 0) scale(-1 1)\">" << icon.body << "</g>";
    return {body.str(), icon.box};
}

} // namespace artwork
