// What one arrow step costs the program itself: the two exclusive-or draws
// of a 41 x 41 silhouette block, on the headless screen.
#include "backends/headless/headless_backend.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

void silhouette_move(benchmark::State &state) {
    std::filesystem::current_path(AK_GAME_DIRECTORY);
    platform::backend::install();
    platform::headless::reset();
    shell::graphics_start();
    for (int y = 0; y <= 40; ++y)
        for (int x = 0; x <= 40; ++x)
            platform::putpixel(x, y, (x * y) % 16);
    std::vector<unsigned char> block(platform::imagesize(0, 0, 40, 40));
    platform::getimage(0, 0, 40, 40, block.data());
    int x = 240;
    for (auto _ : state) {
        platform::putimage(x, 220, block.data(), platform::XOR_PUT);
        x += 5 - 10 * (x > 500);
        platform::putimage(x, 220, block.data(), platform::XOR_PUT);
    }
    platform::closegraph();
}
BENCHMARK(silhouette_move);

} // namespace

BENCHMARK_MAIN();
