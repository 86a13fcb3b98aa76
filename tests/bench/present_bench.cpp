// How long showing one frame takes in the real window: the index -> RGB
// conversion, the texture upload, the scaled copy and the hand-over to the
// display server. Needs a display; run through the `bench` target.
#include "platform/backend.h"
#include "platform/ega_colour.h"
#include "platform/screen.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using platform::Screen;

// Stripes of all sixteen colours under the default EGA palette.
Screen &test_screen() {
    static Screen s = [] {
        Screen fresh;
        for (int value = 0; value < 64; ++value)
            fresh.ega_colours[value] = platform::ega_to_rgb(value);
        fresh.palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
        for (int y = 0; y < platform::screen_height; ++y)
            for (int x = 0; x < platform::screen_width; ++x)
                fresh.pixels[y * platform::screen_width + x] = (x / 40 + y / 30) & 15;
        return fresh;
    }();
    return s;
}

void present_changed_screen(benchmark::State &state) {
    Screen &s = test_screen();
    for (auto _ : state) {
        s.pixels[0] ^= 1;
        ++s.generation;
        platform::backend::present(s);
    }
}
BENCHMARK(present_changed_screen)->Unit(benchmark::kMicrosecond);

// A wait with nothing new drawn must cost next to nothing.
void present_unchanged_screen(benchmark::State &state) {
    Screen &s = test_screen();
    platform::backend::present(s);
    for (auto _ : state)
        platform::backend::present(s);
}
BENCHMARK(present_unchanged_screen)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char **argv) {
    std::string why;
    if (!platform::backend::open(why)) {
        std::fprintf(stderr, "present_bench: %s\n", why.c_str());
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::backend::close();
    return 0;
}
