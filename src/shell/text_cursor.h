// The one place where the next line of text goes, the one way of printing a
// line, and the key prompt that ends every information screen.
#pragma once

#include <cstdint>

namespace shell {

struct TextCursor {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

extern TextCursor text_cursor;

// Formats one line (printf rules) into a 140-byte buffer, cutting a longer
// line, draws it at the cursor and moves the cursor one line down.
void print_at_cursor(TextCursor &cursor, const char *format, ...)
    __attribute__((format(printf, 2, 3)));

// "PRESS A KEY or ESC to quit." at the bottom: ESC quits the program, any other
// key wipes the prompt off the screen again and returns.
void key_prompt();

} // namespace shell
