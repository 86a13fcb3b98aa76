// Arbitrary bytes as a user's picture, read the way korvalembitrus-art reads
// one. PNG, JPEG, GIF and WebP files (by their first bytes) are read and made
// into artwork in this process, where the fuzzer sees the code they take and
// the sanitizers watch it: their decoders are C libraries that refuse, not
// abort. Anything else is an SVG, read in the child process with the
// command's limits, as the command does, since librsvg may panic: that must
// end in a refusal naming the file, never in a sanitizer's report, memory or
// time run out, or a crash of the command.
#include "fuzz_file.h"
#include "picture_answer.h"
#include "picture_artwork.h"
#include "picture_file.h"
#include "silhouette.h"
#include "user_artwork.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// A sanitizer's report ends the child with a status of its own (the
// fuzzer's 77, or the sanitizer's 1); the child's own endings are others.
constexpr std::string_view sanitizer_report = "its reader stopped (status ";

// The command's memory, and time within the fuzzer's own timeout.
constexpr user_art::Limits fuzzing_limits{user_art::picture_limits.memory_bytes, 4};

constexpr game::Animal animal = game::Animal::tiger;

bool is_raster(std::string_view bytes) {
    return bytes.starts_with("\x89PNG") || bytes.starts_with("\xFF\xD8") ||
           bytes.starts_with("GIF8") || bytes.starts_with("RIFF");
}

void read_in_process(const std::string &path) {
    try {
        user_art::artwork_from_picture(user_art::read_picture_file(path), animal);
    } catch (const std::runtime_error &) {
        // refused, as it may be
    }
}

void read_in_child(const std::string &path) {
    const user_art::Isolated run = user_art::read_source_picture({animal, path}, fuzzing_limits);
    if (!run.finished) {
        if (run.failure.starts_with(sanitizer_report) || run.failure == "ran out of memory" ||
            run.failure == "took too long to read") {
            std::fprintf(stderr, "the reader %s; it said:\n%s\n", run.failure.c_str(),
                         run.said.c_str());
            std::abort();
        }
        return;
    }
    try {
        user_art::read_answer(run.answer, artwork::picture_width(animal),
                              artwork::picture_height(animal), artwork::silhouette_size);
    } catch (const std::runtime_error &refused) {
        if (!std::string_view(refused.what()).starts_with(path + ": ")) {
            std::fprintf(stderr, "a refusal that does not name the file: %s\n", refused.what());
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const std::string pixels = fuzz_support::input_path(".png");
    static const std::string svg = pixels + ".svg";
    static const bool removed_at_exit = std::atexit([] { std::remove(svg.c_str()); }) == 0;
    (void)removed_at_exit;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string &path = is_raster(bytes) ? pixels : svg;
    if (!fuzz_support::write_input(path, data, size))
        return 0;
    if (is_raster(bytes))
        read_in_process(path);
    else
        read_in_child(path);
    return 0;
}
