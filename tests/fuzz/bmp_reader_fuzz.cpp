// Arbitrary bytes as a picture file, drawn on the headless backend. The
// reader must never read outside what it has, loop for long or crash.
#include "fuzz_file.h"
#include "pictures/bmp_layout.h"
#include "pictures/bmp_picture.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/little_endian.h"

#include <cstdint>
#include <string>

namespace {

// The memory stop ends the process on purpose (its own tests cover it);
// the fuzzer looks at everything else.
bool takes_the_memory_stop(const std::uint8_t *data, std::size_t size) {
    namespace layout = pictures::bmp_layout;
    if (size < layout::headers_bytes)
        return false;
    return platform::read_u32(data + layout::width) * platform::read_u32(data + layout::height) >=
           platform::farcoreleft();
}

void start_graphics_once() {
    // The data files are named by their directory: the working directory
    // stays where the fuzzer was started, so relative corpus paths work.
    static const bool started = [] {
        platform::backend::install();
        int driver = platform::DETECT, mode = 0;
        platform::initgraph(&driver, &mode, AK_GAME_DIRECTORY);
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
    const std::string &path = fuzz_support::input_path(".bmp");
    if (!fuzz_support::write_input(path, data, size))
        return 0;
    // Origins near the edges take the clipping paths too.
    const std::int16_t x = size > 0 ? static_cast<std::int16_t>(data[0] * 3 - 100) : 0;
    const std::int16_t y = size > 1 ? static_cast<std::int16_t>(data[1] * 2 - 50) : 0;
    pictures::draw_bmp_picture(path.c_str(), x, y);
    return 0;
}
