// Whether an SVG document stands on its own: it may point into itself
// ("#id") and carry data in itself ("data:..."), but name no other file or
// address: no href or src elsewhere, no url(...) elsewhere in attributes or
// style sheets, no @import, no XInclude, no style-sheet instruction and no
// external entity. The document is parsed without network and without
// loading or expanding anything.
#pragma once

#include <string>

namespace user_art {

// False when the document refers outside itself (the reference in
// `reference`) or is not well-formed XML (`reference` left empty).
bool svg_is_self_contained(const std::string &document, std::string &reference);

} // namespace user_art
