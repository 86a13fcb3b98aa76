// How long showing one frame takes in the real window after each kind of
// change the game makes: converting and scaling the part that changed, and
// handing it to the display server. Needs a display; the `bench`
// target runs it in windows of 1x, 2x and 3x, beside sdl_blit_bench, and
// with --fullscreen on a 1366 x 768 desktop (scaled smoothly to 1024 x 768).
#include "backends/start_services.h"
#include "platform/backend.h"
#include "platform/ega_colour.h"
#include "platform/screen.h"
#include "test_frame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using platform::Screen;
using platform::screen_height;
using platform::screen_width;

Screen &test_screen() {
    static Screen s = [] {
        Screen fresh;
        for (int value = 0; value < 64; ++value)
            fresh.ega_colours[value] = platform::ega_to_rgb(value);
        fresh.palette = platform::ega_default_palette;
        for (int y = 0; y < screen_height; ++y)
            for (int x = 0; x < screen_width; ++x)
                fresh.pixels[y * screen_width + x] = bench::test_frame_index(x, y);
        return fresh;
    }();
    return s;
}

void change_one_pixel(Screen &s) {
    s.pixels[0] ^= 1;
    s.mark_changed({0, 0, 1, 1});
}

// One arrow step: the 41 x 41 silhouette block drawn with XOR where it
// stands, which erases it, and again 5 pixels to the right (or back).
void step_silhouette(Screen &s) {
    constexpr int size = 41, step = 5, top = 220;
    static int left = 240;
    auto toggle = [&s] {
        for (int y = top; y < top + size; ++y)
            for (int x = left; x < left + size; ++x)
                s.pixels[y * screen_width + x] ^= 15;
        s.mark_changed({left, top, left + size, top + size});
    };
    toggle();
    left += left == 240 ? step : -step;
    toggle();
}

// A new page: every pixel changes.
void change_every_pixel(Screen &s) {
    for (std::uint8_t &index : s.pixels)
        index ^= 1;
    s.mark_changed(platform::whole_screen_area);
}

// A palette register set: every pixel of its colour changes, and the whole
// window is drawn again.
void change_palette(Screen &s) {
    s.palette[1] ^= 8;
}

struct Change {
    const char *name;
    void (*apply)(Screen &);
};

constexpr Change changes[] = {
    {"present/one_pixel",       change_one_pixel  },
    {"present/silhouette_step", step_silhouette   },
    {"present/whole_screen",    change_every_pixel},
    {"present/new_palette",     change_palette    },
};

void present_after(benchmark::State &state, void (*apply)(Screen &)) {
    Screen &s = test_screen();
    for (auto _ : state) {
        apply(s);
        platform::present(s);
    }
}

} // namespace

int main(int argc, char **argv) {
    platform::backend::install();
    // --fullscreen is ours; every other option is the benchmark library's.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--fullscreen") == 0) {
            platform::backend::set_window_options({.fullscreen = true});
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    std::string why;
    if (!platform::backend::active().open(why)) {
        std::fprintf(stderr, "present_bench: %s\n", why.c_str());
        return 2;
    }
    for (const Change &change : changes)
        benchmark::RegisterBenchmark(change.name, present_after, change.apply)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::backend::active().close();
    return 0;
}
