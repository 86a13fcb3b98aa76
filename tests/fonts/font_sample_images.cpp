// Draws the fonts as the game uses them and saves the pictures as PNG files
// in the given directory (the current one by default), for a person to judge:
//   font_sample_images [directory]
#include "built_fonts.h"
#include "png_file.h"

#include "game/animal_spaces.h"
#include "platform/bitmap_font.h"
#include "platform/ega_colour.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

using namespace font_samples;

constexpr int white = 15, cyan = 11;

std::unique_ptr<platform::Screen> blank_screen(const platform::DriverData &driver) {
    auto s = std::make_unique<platform::Screen>();
    s->palette = platform::ega_default_palette;
    s->ega_colours = driver.ega_colours;
    return s;
}

std::string printable_ascii(int from, int to) {
    std::string text;
    for (int c = from; c <= to; ++c)
        text += static_cast<char>(c);
    return text;
}

bool save(const platform::Screen &s, const std::string &directory, const std::string &name,
          Area area = {}, int zoom = 1) {
    const std::string path = directory + "/" + name;
    const bool saved = save_png(s, path, area, zoom);
    std::printf("%s %s\n", saved ? "wrote" : "could not write", path.c_str());
    return saved;
}

} // namespace

int main(int argc, char **argv) {
    const std::string directory = argc > 1 ? argv[1] : ".";
    const platform::DriverData driver = built_driver();
    const platform::StrokeFont small = built_small_font();
    bool saved = true;

    // The play field with its labels, the hint and the key prompt, as the game draws them.
    auto field = blank_screen(driver);
    for (const game::AnimalSpace &s : game::animal_spaces) {
        platform::draw_line(*field, s.rect_left, s.rect_top, s.rect_right, s.rect_top, white);
        platform::draw_line(*field, s.rect_right, s.rect_top, s.rect_right, s.rect_bottom, white);
        platform::draw_line(*field, s.rect_right, s.rect_bottom, s.rect_left, s.rect_bottom, white);
        platform::draw_line(*field, s.rect_left, s.rect_bottom, s.rect_left, s.rect_top, white);
        platform::draw_stroke_text(*field, small, 4, s.label_x, s.label_y, s.label, white);
    }
    platform::draw_stroke_text(*field, small, 4, 350, 460, "Press ESC to QUIT.", cyan);
    platform::draw_stroke_text(*field, small, 4, 0, 460, "PRESS A KEY or ESC to quit.", white);
    saved &= save(*field, directory, "small_font_play_field.png");
    saved &= save(*field, directory, "small_font_play_field_zoom4.png", {0, 0, 320, 240}, 4);
    saved &= save(*field, directory, "small_font_prompts_zoom4.png", {0, 440, 640, 40}, 4);

    // Every character at the sizes 1 to 10, and the closing line on the screen's last rows.
    auto sizes = blank_screen(driver);
    int y = 0;
    for (int size = 1; size <= 10; ++size) {
        platform::draw_stroke_text(*sizes, small, size, 0, y, printable_ascii(32, 126).c_str(),
                                   white);
        y += platform::stroke_text_height(small, size) + 2;
    }
    platform::draw_stroke_text(*sizes, small, 4, 230, 465, "Press a key to exit.", cyan);
    saved &= save(*sizes, directory, "small_font_sizes.png");
    saved &= save(*sizes, directory, "small_font_closing_line_zoom6.png", {225, 460, 120, 20}, 6);

    // Size 4 close up, in three lines of 32 characters.
    auto close_up = blank_screen(driver);
    const int line_height = platform::stroke_text_height(small, 4) + 2;
    for (int line = 0; line < 3; ++line)
        platform::draw_stroke_text(*close_up, small, 4, 1, 1 + line * line_height,
                                   printable_ascii(32 + 32 * line, 63 + 32 * line).c_str(), white);
    saved &=
        save(*close_up, directory, "small_font_size4_zoom4.png", {0, 0, 200, 3 * line_height}, 4);

    // The 8 x 8 font: every code at size 2, and text at size 4.
    auto bitmap = blank_screen(driver);
    for (int row = 0; row < 16; ++row) {
        std::string codes;
        for (int column = 0; column < 16; ++column)
            codes += static_cast<char>(row * 16 + column == 0 ? ' ' : row * 16 + column);
        platform::draw_bitmap_text(*bitmap, driver.glyphs, 2, 0, row * 18, codes.c_str(), white);
    }
    platform::draw_bitmap_text(*bitmap, driver.glyphs, 4, 0, 300, "ANIMAL", 14);
    platform::draw_bitmap_text(*bitmap, driver.glyphs, 4, 0, 340, "KORVALEMBITRUS", 12);
    platform::draw_bitmap_text(*bitmap, driver.glyphs, 4, 0, 380, "Quick brown fox, jumps!", 15);
    platform::draw_bitmap_text(*bitmap, driver.glyphs, 2, 0, 430,
                               "YOU GOT 16 ANIMALS CORRECT. (0-9) {a|b}", 15);
    saved &= save(*bitmap, directory, "bitmap_font_sizes_2_and_4.png");
    return saved ? 0 : 1;
}
