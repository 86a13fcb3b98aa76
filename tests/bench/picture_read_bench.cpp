// What reading and drawing a picture costs against its size: square-ish
// pictures from a silhouette's 40 x 40 to the whole screen, on the headless
// screen. The cost per pixel should stay the same at every size.
#include "backends/headless/headless_backend.h"
#include "bmp_writer.h"
#include "pictures/bmp_picture.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

struct Size {
    int width, height;
};

constexpr Size sizes[] = {
    {40,                     40                     },
    {170,                    190                    },
    {340,                    380                    },
    {platform::screen_width, platform::screen_height},
};

void read_and_draw(benchmark::State &state, Size size) {
    bmp::IndexedImage image{size.width, size.height, {}};
    // Since 7 and 16 share no factor, sixteen pixels in a row take sixteen different indices (0,
    // 7, 14, 5, 12 and so on), so horizontal neighbours always differ, and each index fits in four
    // bits.
    for (int i = 0; i < size.width * size.height; ++i)
        image.pixels.push_back(static_cast<std::uint8_t>(i * 7 % 16));
    const std::string file =
        (std::filesystem::temp_directory_path() / "picture_read_bench.bmp").string();
    bmp::write_bmp4(file, image);
    // The library may call this function several times to settle the iteration count, so each call
    // sets up its own screen and file and takes both down after the loop.
    platform::headless::reset();
    shell::graphics_start();
    for (auto _ : state)
        pictures::draw_bmp_picture(file.c_str(), 0, 0);
    platform::closegraph();
    std::filesystem::remove(file);
    const double pixels = double(size.width) * size.height;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * pixels));
    // The rate flag multiplies by the iterations and divides by the time, and the invert flag
    // turns that into time per unit. A 40 x 40 picture stores 1600 * 1e-9, so 16 microseconds an
    // iteration reads as 10.
    state.counters["ns_per_pixel"] = benchmark::Counter(
        pixels * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

int main(int argc, char **argv) {
    platform::backend::install();
    std::filesystem::current_path(AK_GAME_DIRECTORY);
    for (const Size &size : sizes)
        benchmark::RegisterBenchmark(
            ("picture_read/" + std::to_string(size.width) + "x" + std::to_string(size.height))
                .c_str(),
            read_and_draw, size)
            ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
