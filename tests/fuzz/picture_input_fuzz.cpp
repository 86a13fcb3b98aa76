// Arbitrary bytes as a user's picture, read the way korvalembitrus-art reads
// one: PNG, JPEG, GIF and WebP by their first bytes, anything else as SVG, in
// a child process with the command's limits, and its answer checked. The
// command must never crash; and the reading must not end in a sanitizer's
// report, run out of memory or take too long: a library that crashes or
// aborts on a damaged file is what the child process is for.
#include "fuzz_file.h"
#include "picture_answer.h"
#include "silhouette.h"
#include "user_artwork.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// The sanitizers end a process with status 1 when they report.
constexpr const char *sanitizer_report = "its reader stopped (status 1)";

// A picture as a phone or a camera gives it, and the one command a class
// runs on it: at most 10 s for the fuzzer's own timeout.
constexpr user_art::Limits fuzzing_limits{user_art::picture_limits.memory_bytes, 4};

std::string path_for(std::string_view bytes) {
    static const std::string pixels = fuzz_support::input_path(".png");
    static const std::string svg = pixels + ".svg";
    static const bool removed_at_exit = std::atexit([] { std::remove(svg.c_str()); }) == 0;
    (void)removed_at_exit;
    const bool raster = bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8") ||
                        bytes.starts_with("GIF8") || bytes.starts_with("RIFF");
    return raster ? pixels : svg;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string path = path_for(bytes);
    if (!fuzz_support::write_input(path, data, size))
        return 0;
    const user_art::SourcePicture source{game::Animal::tiger, path};
    const user_art::Isolated run = user_art::read_source_picture(source, fuzzing_limits);
    if (!run.finished) {
        if (run.failure == sanitizer_report || run.failure == "ran out of memory" ||
            run.failure == "took too long to read") {
            std::fprintf(stderr, "the reader %s; it said:\n%s\n", run.failure.c_str(),
                         run.said.c_str());
            std::abort();
        }
        return 0;
    }
    try {
        user_art::read_answer(run.answer, artwork::picture_width(source.animal),
                              artwork::picture_height(source.animal), artwork::silhouette_size);
    } catch (const std::runtime_error &refused) {
        if (!std::string_view(refused.what()).starts_with(path + ": ")) {
            std::fprintf(stderr, "a refusal that does not name the file: %s\n", refused.what());
            std::abort();
        }
    }
    return 0;
}
