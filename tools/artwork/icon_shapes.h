// Editing an icon as a whole: the set's icons drawn facing the other way.
#pragma once

#include "icon_set.h"

namespace artwork {

// The icon mirrored left to right within its box.
Icon mirrored(const Icon &icon);

} // namespace artwork
