#include "screens.h"

#include "game/score.h"
#include "key_prompt.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/text_cursor.h"

#include <initializer_list>

namespace shell {

namespace {

using platform::DEFAULT_FONT;
using platform::HORIZ_DIR;
using platform::print_at_cursor;
using platform::text_cursor;

void print_line_at(std::int16_t x, std::int16_t y, const char *text) {
    text_cursor = {x, y};
    print_at_cursor(text_cursor, "%s", text);
}

// Lines one under the other from (0, 100), in the 8 x 8 font at size 2.
void print_page(std::initializer_list<const char *> lines) {
    platform::settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    platform::setcolor(15);
    text_cursor = {0, 100};
    for (const char *line : lines)
        print_at_cursor(text_cursor, "%s", line);
}

} // namespace

// Drawn under the default palette: the second pass, 6 pixels right and down,
// leaves an edge of the first along the upper and left sides of the strokes.
void title_screen() {
    platform::settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
    platform::setcolor(14);
    print_line_at(210, 140, "ANIMAL");
    print_line_at(80, 280, "KORVALEMBITRUS");
    platform::setcolor(12);
    print_line_at(216, 146, "ANIMAL");
    print_line_at(86, 286, "KORVALEMBITRUS");
    key_prompt();
    platform::clearviewport();
}

void instructions_with_names() {
    platform::clearviewport();
    platform::setbkcolor(0);
    print_page({
        "A number of rectangles will be displayed",
        "on the screen. Each rectangle has an",
        "animal's name printed within it. One",
        "of the animal's silhouettes will appear",
        "in the middle of the screen. Use the UP,",
        "DOWN, LEFT, RIGHT arrow keys to move the",
        "animal to its proper place.",
        "",
        "If you enter the wrong rectangle a",
        "message will tell you so. Exit that",
        "rectangle by using the DOWN and RIGHT",
        "arrow keys. If you don't you may be",
        "debited with an extra MISS!",
    });
    print_line_at(230, 360, "GOOD LUCK!");
    key_prompt();
}

void instructions_without_names() {
    platform::clearviewport();
    print_page({
        "This time a number of rectangles will be",
        "displayed on the screen as before, BUT",
        "no names are printed within it.Use the",
        "UP, DOWN, LEFT, RIGHT arrow to move the",
        "animal to its proper place.",
    });
    print_line_at(230, 260, "GOOD LUCK!");
    key_prompt();
}

void score_screen() {
    platform::clearviewport();
    platform::settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    platform::setcolor(15);
    text_cursor = {100, 200};
    print_at_cursor(text_cursor, "YOU GOT %d ANIMALS CORRECT.", game::score.correct);
    print_at_cursor(text_cursor, "YOU MISSED %d ANIMALS.", game::score.missed);
    key_prompt();
}

// Drawn in the style the score page's key prompt left. Colour 59 lies above
// the sixteen entries; the display keeps its low four bits (entry 11).
void closing_prompt() {
    platform::setcolor(59);
    print_line_at(230, 465, "Press a key to exit.");
    platform::getch();
}

} // namespace shell
