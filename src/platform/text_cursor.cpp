/*
 * Prints lines of text one under the other by moving y after each draw and leaving x alone.
 */
#include "text_cursor.h"

#include "graphics.h"

#include <cstdarg>
#include <cstdio>

namespace platform {

TextCursor text_cursor;

void print_at_cursor(TextCursor &cursor, const char *format, ...) {
    char line[140];
    va_list values;
    va_start(values, format);
    std::vsnprintf(line, sizeof line, format, values);
    va_end(values);
    outtextxy(cursor.x, cursor.y, line);
    // In the current text style: a height of 16 takes y from 100 to 118.
    cursor.y = static_cast<std::int16_t>(cursor.y + textheight("H") + 2);
}

} // namespace platform
