// The graphics operations over the one Screen. Everything the program draws
// goes through here; a display backend only ever sees the finished screen.
#include "graphics.h"

#include "backend.h"
#include "bitmap_font.h"
#include "driver_file.h"
#include "ega_colour.h"
#include "image_block.h"
#include "platform/diagnostics.h"
#include "screen.h"
#include "screen_words.h"
#include "stroke_font.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace platform {

namespace {

constexpr int VGA = 9;
constexpr int VGAHI = 2;
constexpr int grNotDetected = -2;
constexpr int grFileNotFound = -3;

struct GraphicsState {
    bool started = false;
    std::string directory; // where the driver and font files were looked for
    DriverData driver;
    int colour = 15;
    int font = DEFAULT_FONT;
    int charsize = 1;
    std::optional<StrokeFont> small_font; // loaded at its first use, then kept
};

GraphicsState &state() {
    static GraphicsState graphics;
    return graphics;
}

// Every drawing operation needs started graphics; without them the process
// ends the way the original graphics library ended it.
GraphicsState &started_graphics() {
    GraphicsState &g = state();
    if (!g.started) {
        std::fputs("\nBGI Error: Graphics not initialized (use 'initgraph')\n\n", stdout);
        std::fflush(stdout);
        std::exit(255);
    }
    return g;
}

std::string &driver_search_note() {
    static std::string note;
    return note;
}

void fail_start(const std::string &why) {
    report_start_failure(why);
}

} // namespace

void initgraph(int *graphdriver, int *graphmode, const char *pathtodriver) {
    GraphicsState &g = state();
    g = GraphicsState{};
    g.directory = pathtodriver;
    if (!g.directory.empty() && g.directory.back() != '/')
        g.directory += '/';

    std::string why;
    if (!read_driver_file(g.directory + driver_file_name, g.driver, why)) {
        fail_start(why + driver_search_note());
        *graphdriver = grFileNotFound;
        return;
    }
    if (!backend::active().open(why)) {
        fail_start(why);
        *graphdriver = grNotDetected;
        return;
    }
    Screen &s = screen();
    s.pixels.fill(0);
    s.palette = ega_default_palette;
    s.ega_colours = g.driver.ega_colours;
    s.mark_changed(whole_screen_area);
    g.started = true;
    *graphdriver = VGA;
    *graphmode = VGAHI;
}

void set_driver_search_note(const std::string &note) {
    driver_search_note() = note;
}

void closegraph() {
    GraphicsState &g = state();
    if (!g.started)
        return;
    present(screen());
    backend::active().close();
    g = GraphicsState{};
    forget_all_words();
}

void setallpalette(const palettetype *palette) {
    started_graphics();
    Screen &s = screen();
    for (int entry = 0; entry < palette->size && entry <= MAXCOLORS; ++entry)
        if (palette->colors[entry] >= 0)
            s.palette[entry] = static_cast<std::uint8_t>(palette->colors[entry] & 63);
}

// The background is entry 0; it takes the colour that entry `colour` has in
// the default palette, so setbkcolor(0) makes it black.
void setbkcolor(int colour) {
    started_graphics();
    Screen &s = screen();
    s.palette[0] = ega_default_palette[colour & 15];
}

void clearviewport() {
    started_graphics();
    Screen &s = screen();
    s.pixels.fill(0);
    s.mark_changed(whole_screen_area);
    forget_all_words();
}

// The value is kept as given; drawing uses its low four bits.
void setcolor(int colour) {
    started_graphics().colour = colour;
}

int getcolor() {
    return started_graphics().colour;
}

void settextstyle(int font, int /*direction: only HORIZ_DIR is drawn*/, int charsize) {
    GraphicsState &g = started_graphics();
    charsize = std::clamp(charsize, 1, 10);
    if (font == SMALL_FONT && !g.small_font) {
        StrokeFont loaded;
        if (read_stroke_font(g.directory + small_font_file_name, loaded))
            g.small_font = std::move(loaded);
    }
    if (font == SMALL_FONT && !g.small_font) {
        font = DEFAULT_FONT;
        charsize = 1;
    }
    g.font = font;
    g.charsize = charsize;
}

void outtextxy(int x, int y, const char *text) {
    GraphicsState &g = started_graphics();
    // The screen's changed box, emptied for the drawing, gives the text's ink.
    Screen &s = screen();
    const ScreenArea changed_before = s.changed;
    s.changed = {};
    if (g.font == SMALL_FONT)
        draw_stroke_text(s, *g.small_font, g.charsize, x, y, text, g.colour);
    else
        draw_bitmap_text(s, g.driver.glyphs, g.charsize, x, y, text, g.colour);
    const ScreenArea ink = s.changed;
    s.changed = changed_before;
    s.mark_changed(ink);
    remember_words(text, ink, g.colour);
}

// The height of the font in use, whatever the text.
int textheight(const char * /*text*/) {
    GraphicsState &g = started_graphics();
    if (g.font == SMALL_FONT)
        return stroke_text_height(*g.small_font, g.charsize);
    return 8 * g.charsize;
}

void rectangle(int left, int top, int right, int bottom) {
    const int colour = started_graphics().colour;
    Screen &s = screen();
    draw_line(s, left, top, right, top, colour);
    draw_line(s, right, top, right, bottom, colour);
    draw_line(s, right, bottom, left, bottom, colour);
    draw_line(s, left, bottom, left, top, colour);
}

void putpixel(int x, int y, int colour) {
    started_graphics();
    plot(screen(), x, y, colour);
}

void putpixels(int x, int y, const std::uint8_t *colours, int count) {
    started_graphics();
    Screen &s = screen();
    const int first = std::max(x, 0);
    const int end = static_cast<int>(std::min<long long>(0LL + x + count, screen_width));
    if (y < 0 || y >= screen_height || first >= end)
        return;
    std::uint8_t *out = &s.pixels[y * screen_width];
    int i = first;
    for (; i + 8 <= end; i += 8) { // eight pixels a word
        std::uint64_t word;
        std::memcpy(&word, colours + (i - x), sizeof word);
        word &= 0x0F0F0F0F0F0F0F0F;
        std::memcpy(out + i, &word, sizeof word);
    }
    for (; i < end; ++i)
        out[i] = colours[i - x] & 15;
    s.mark_changed({first, y, end, y + 1});
}

unsigned imagesize(int left, int top, int right, int bottom) {
    started_graphics();
    return image_block_size(left, top, right, bottom);
}

void getimage(int left, int top, int right, int bottom, void *bitmap) {
    started_graphics();
    capture_block(screen(), left, top, right, bottom, bitmap);
}

// Only the exclusive-or mode is provided: it is the one the program uses.
void putimage(int left, int top, const void *bitmap, int /*op: XOR_PUT*/) {
    started_graphics();
    xor_block(screen(), left, top, bitmap);
}

} // namespace platform
