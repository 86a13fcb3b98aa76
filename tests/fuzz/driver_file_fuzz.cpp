// Arbitrary bytes as the display driver file. The reader must refuse every
// file but a valid one, say why, and never read outside what it has.
#include "fuzz_file.h"
#include "platform/driver_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string &path = fuzz_support::input_path(".BGI");
    if (!fuzz_support::write_input(path, data, size))
        return 0;
    platform::DriverData driver;
    std::string why;
    const bool valid = platform::read_driver_file(path, driver, why);
    if (valid != (size == platform::driver_file_size && why.empty()))
        std::abort(); // accepted a file of the wrong size, or refused one without a reason
    return 0;
}
