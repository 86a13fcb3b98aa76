// The web page's reading of an SVG document before the browser sees it: a
// scan of its bytes, as XML, that asks svg_reference_rules.h what the
// desktop's reader (svg_references.h) asks of each part, and refuses what
// that reader refuses as not well-formed: tags that do not close, a second
// root, an entity that is not declared, entities nested or expanded beyond
// what a picture needs ("billion laughs"). Nothing is loaded from anywhere;
// the time and memory it takes grow with the document's size only.
#pragma once

#include <string>
#include <string_view>

namespace user_art {

// False when the document refers outside itself (the reference in
// `reference`) or is not well-formed XML (`reference` left empty).
bool scanned_svg_is_self_contained(std::string_view document, std::string &reference);

} // namespace user_art
