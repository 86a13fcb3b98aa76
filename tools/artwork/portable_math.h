// Roots worked out in basic arithmetic alone, which IEEE 754 rounds the same
// on every machine. The C library's pow and cbrt differ in their last bit
// between the desktop's library and the browser's, and the quantiser's
// choices between two near mixes would differ with them: so korvalembitrus-art
// and the web page's panel, given the same pixels, write the same bytes.
#pragma once

namespace artwork {

// For t >= 0.
double cube_root(double t);
double fifth_root(double t);

} // namespace artwork
