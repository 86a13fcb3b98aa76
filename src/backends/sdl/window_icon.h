// The game's icon on its window: made from the artwork at build time by
// tools/icons (the generated source defines these), read by the sdl backend.
#pragma once

#include <cstdint>

namespace platform::backend {

extern const int window_icon_size;
// Row by row, top first; each pixel 0xAARRGGBB, colours not multiplied by alpha.
extern const std::uint32_t window_icon_argb[];

} // namespace platform::backend
