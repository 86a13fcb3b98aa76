// Records the golden frames anew: the hash list and a PNG of each frame.
// Run through `cmake --build build --target golden_frames`, and only when a
// change of what the screens show is meant (tests/README.md).
//
//   regenerate_golden_frames GOLDEN_DIRECTORY
#include "golden_run.h"
#include "platform/backend.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fputs("usage: regenerate_golden_frames GOLDEN_DIRECTORY\n", stderr);
        return 2;
    }
    platform::backend::install();
    const std::filesystem::path golden_directory = argv[1];
    const std::vector<golden::Frame> frames = golden::play_golden_run();
    std::filesystem::create_directories(golden_directory / "frames");
    std::ofstream list(golden_directory / golden::hash_list_name);
    for (const golden::Frame &frame : frames) {
        char line[64];
        std::snprintf(line, sizeof line, "%-20s %s\n", frame.name.c_str(),
                      golden::frame_hash(frame.screen).c_str());
        list << line;
        if (!golden::save_frame_png(frame.screen,
                                    golden_directory / "frames" / (frame.name + ".png"))) {
            std::fprintf(stderr, "regenerate_golden_frames: cannot write %s.png\n",
                         frame.name.c_str());
            return 1;
        }
    }
    list.close();
    if (!list) {
        std::fputs("regenerate_golden_frames: cannot write the hash list\n", stderr);
        return 1;
    }
    std::printf("%zu golden frames written to %s\n", frames.size(), argv[1]);
    return 0;
}
