// Image blocks as getimage stores them and putimage reads them:
//   2 bytes width, 2 bytes height (little-endian), then the rows top to
//   bottom, two pixels a byte, the left pixel in the high four bits.
#pragma once

#include "screen.h"

namespace platform {

// Bytes a block of the rectangle needs; 0xFFFF from 64 KB up, as a 16-bit
// size cannot say more.
unsigned image_block_size(int left, int top, int right, int bottom);
void capture_block(const Screen &s, int left, int top, int right, int bottom, void *block);
// XORs the block into the screen with its top-left corner at (x, y). Nothing
// is drawn if the block would start left of or above the screen or end right
// of it; rows below the last one are cut off.
void xor_block(Screen &s, int x, int y, const void *block);

} // namespace platform
