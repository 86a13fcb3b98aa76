#include "icon_shapes.h"

#include "raster.h"

#include <sstream>
#include <stdexcept>

namespace artwork {

ShapeGroup split_shapes(const std::string &body) {
    const std::string close = "</g>";
    if (!body.starts_with("<g") || !body.ends_with(close))
        throw std::runtime_error("icon body is not one group");
    const std::size_t open_end = body.find('>') + 1;
    const std::size_t end = body.size() - close.size();

    ShapeGroup group{body.substr(0, open_end), {}, close};
    for (std::size_t at = open_end; at < end;) {
        const std::size_t shape_end = body.find("/>", at);
        if (body[at] != '<' || shape_end >= end || body.find('>', at) != shape_end + 1)
            throw std::runtime_error("icon group holds something other than shapes");
        group.shapes.push_back(body.substr(at, shape_end + 2 - at));
        at = shape_end + 2;
    }
    return group;
}

Icon without_shapes_above(const Icon &icon, double y) {
    const ShapeGroup group = split_shapes(icon.body);
    Icon kept{group.open, icon.box};
    for (const std::string &shape : group.shapes) {
        const std::optional<Box> ink = ink_box(Icon{group.open + shape + group.close, icon.box});
        if (!ink || ink->top + ink->height > y)
            kept.body += shape;
    }
    kept.body += group.close;
    if (kept.body.size() == icon.body.size())
        throw std::runtime_error("no shape of the icon lies above the line");
    return kept;
}

Icon mirrored(const Icon &icon) {
    std::ostringstream body;
    body << "<g transform=\"translate(" << 2 * icon.box.left + icon.box.width
         << " 0) scale(-1 1)\">" << icon.body << "</g>";
    return {body.str(), icon.box};
}

} // namespace artwork
