// Arbitrary bytes as a picture file, drawn on the headless backend. The
// reader must never read outside what it has, loop for long or crash.
#include "pictures/bmp_picture.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/little_endian.h"
#include "shell/startup.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// The memory stop ends the process on purpose (its own tests cover it);
// the fuzzer looks at everything else.
bool takes_the_memory_stop(const std::uint8_t *data, std::size_t size) {
    if (size < 54)
        return false;
    return platform::read_u32(data + 18) * platform::read_u32(data + 22) >= platform::farcoreleft();
}

const std::string &picture_path() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("bmp-fuzz-" + std::to_string(getpid()) + ".bmp"))
            .string();
    return path;
}

void start_graphics_once() {
    static const bool started = [] {
        std::filesystem::current_path(AK_GAME_DIRECTORY);
        shell::graphics_start();
        platform::settextstyle(platform::SMALL_FONT, platform::HORIZ_DIR, 4);
        return true;
    }();
    (void)started;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_graphics_once();
    if (takes_the_memory_stop(data, size))
        return 0;
    std::FILE *file = std::fopen(picture_path().c_str(), "wb");
    if (!file)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    // Origins near the edges take the clipping paths too.
    const std::int16_t x = size > 0 ? static_cast<std::int16_t>(data[0] * 3 - 100) : 0;
    const std::int16_t y = size > 1 ? static_cast<std::int16_t>(data[1] * 2 - 50) : 0;
    pictures::draw_bmp_picture(picture_path().c_str(), x, y);
    return 0;
}
