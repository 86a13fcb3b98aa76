#include "icon_shapes.h"

#include "raster.h"

#include <sstream>
#include <stdexcept>
#include <utility>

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

namespace {

std::string fill_of(const char *colour) {
    return std::string("fill=\"") + colour + '"';
}

std::string placed(const std::string &shapes, const ShapePlacement &at) {
    std::ostringstream group;
    group << "<g transform=\"translate(" << at.x << ' ' << at.y << ") scale(" << at.scale << ")\">"
          << shapes << "</g>";
    return group.str();
}

// The group's shapes split by whether they are painted in the colour.
std::pair<std::string, std::string> shapes_coloured(const ShapeGroup &group, const char *fill) {
    std::string coloured, others;
    for (const std::string &shape : group.shapes)
        (shape.find(fill_of(fill)) != std::string::npos ? coloured : others) += shape;
    return {coloured, others};
}

} // namespace

Icon recoloured(const Icon &icon, const std::vector<Recolour> &changes) {
    // Each colour's shapes are found first, so that a change never catches
    // a shape that an earlier change painted.
    ShapeGroup group = split_shapes(icon.body);
    std::vector<std::string> shapes = group.shapes;
    for (const Recolour &change : changes) {
        const std::string from = fill_of(change.from);
        bool found = false;
        for (std::size_t i = 0; i < shapes.size(); ++i)
            if (group.shapes[i].find(from) != std::string::npos) {
                shapes[i].replace(shapes[i].find(from), from.size(), fill_of(change.to));
                found = true;
            }
        if (!found)
            throw std::runtime_error(std::string("the icon paints nothing in ") + change.from);
    }
    Icon result{group.open, icon.box};
    for (const std::string &shape : shapes)
        result.body += shape;
    result.body += group.close;
    return result;
}

Icon without_shapes_coloured(const Icon &icon, const char *fill) {
    const ShapeGroup group = split_shapes(icon.body);
    const auto [coloured, others] = shapes_coloured(group, fill);
    if (coloured.empty())
        throw std::runtime_error(std::string("the icon paints nothing in ") + fill);
    return {group.open + others + group.close, icon.box};
}

Icon with_shapes_of(const Icon &icon, const Icon &donor, const char *fill,
                    const ShapePlacement &placement, const Box &box) {
    const std::string taken = shapes_coloured(split_shapes(donor.body), fill).first;
    if (taken.empty())
        throw std::runtime_error(std::string("the donor icon paints nothing in ") + fill);
    const ShapeGroup group = split_shapes(icon.body);
    std::string body = group.open;
    for (const std::string &shape : group.shapes)
        body += shape;
    return {body + placed(taken, placement) + group.close, box};
}

Icon mirrored(const Icon &icon) {
    std::ostringstream body;
    body << "<g transform=\"translate(" << 2 * icon.box.left + icon.box.width
         << " 0) scale(-1 1)\">" << icon.body << "</g>";
    return {body.str(), icon.box};
}

} // namespace artwork
