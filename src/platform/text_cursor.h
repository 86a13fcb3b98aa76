// The one place where the next line of text goes, and the one way of printing
// a line: every screen, the play field and the picture reader's message.
#pragma once

#include <cstdint>

namespace platform {

struct TextCursor {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

extern TextCursor text_cursor;

// Formats one line (printf rules) into a 140-byte buffer, cutting a longer
// line, draws it at the cursor and moves the cursor one line down.
void print_at_cursor(TextCursor &cursor, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

} // namespace platform
