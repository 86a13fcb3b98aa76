/*
 * Prints lines at a moving cursor and builds on that a prompt that waits for a key, then ends the
 * program or wipes itself off.
 */
#include "text_cursor.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "startup.h"

#include <cstdarg>
#include <cstdio>

namespace shell {

TextCursor text_cursor;

void print_at_cursor(TextCursor &cursor, const char *format, ...) {
    char line[140];
    va_list values;
    va_start(values, format);
    // At most 139 characters and the closing zero are stored.
    std::vsnprintf(line, sizeof line, format, values);
    va_end(values);
    platform::outtextxy(cursor.x, cursor.y, line);
    cursor.y = static_cast<std::int16_t>(cursor.y + platform::textheight("H") + 2);
}

namespace {
constexpr const char *prompt_text = "PRESS A KEY or ESC to quit.";
constexpr int esc = 27;
} // namespace

void key_prompt() {
    platform::settextstyle(platform::SMALL_FONT, platform::HORIZ_DIR, 4);
    platform::setcolor(15);
    text_cursor = {230, 460};
    print_at_cursor(text_cursor, "%s", prompt_text);
    if (platform::getch() == esc)
        quit_program();
    // Drawing the same text again in black takes the prompt off the screen.
    platform::setcolor(0);
    // The first print moved y down, so the cursor is set back to make the black text cover the
    // same pixels.
    text_cursor = {230, 460};
    print_at_cursor(text_cursor, "%s", prompt_text);
}

} // namespace shell
