#include "key_prompt.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/text_cursor.h"
#include "shutdown.h"

namespace shell {

namespace {
constexpr const char *prompt_text = "PRESS A KEY or ESC to quit.";
} // namespace

void key_prompt() {
    using platform::print_at_cursor;
    using platform::text_cursor;
    platform::settextstyle(platform::SMALL_FONT, platform::HORIZ_DIR, 4);
    platform::setcolor(15);
    text_cursor = {230, 460};
    print_at_cursor(text_cursor, "%s", prompt_text);
    if (platform::getch() == platform::key_code::esc)
        quit_program();
    // Drawing the same text again in black takes the prompt off the screen.
    platform::setcolor(0);
    text_cursor = {230, 460};
    print_at_cursor(text_cursor, "%s", prompt_text);
}

} // namespace shell
