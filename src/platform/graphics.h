// The graphics operations the program draws with, under their traditional
// names and with the arguments the program passes.
#pragma once

#include "palette.h"
#include "platform_files.h"

#include <cstdint>
#include <string>

namespace platform {

inline constexpr int DETECT = 0;
inline constexpr int DEFAULT_FONT = 0;
inline constexpr int SMALL_FONT = 2;
inline constexpr int HORIZ_DIR = 0;
inline constexpr int XOR_PUT = 1;

// Reads the display driver file "EGAVGA.BGI" from path (the current directory
// for "") and opens the display. A failure is kept and reported by the next
// drawing operation.
void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver);
void closegraph();

// Appended to the standard-error line of a start that fails for want of a
// valid driver file: where the files were looked for, and what to do.
void set_driver_search_note(const std::string &note);

void setallpalette(const palettetype *palette);
void setbkcolor(int colour);
void clearviewport();
void setcolor(int colour);
int getcolor();
void settextstyle(int font, int direction, int charsize);
void outtextxy(int x, int y, const char *text);
int textheight(const char *text);
void rectangle(int left, int top, int right, int bottom);
void putpixel(int x, int y, int colour);
// A run of `count` pixels from (x, y) rightwards, colours[i] & 15 at x + i:
// what a putpixel for each gives, in one call.
void putpixels(int x, int y, const std::uint8_t *colours, int count);
unsigned imagesize(int left, int top, int right, int bottom);
void getimage(int left, int top, int right, int bottom, void *bitmap);
void putimage(int left, int top, const void *bitmap, int op);

} // namespace platform
