// Whole screens of one run with the built-in artwork against the hashes in
// tests/golden/frames.txt: a change of any pixel or palette entry fails with
// the screen's name, and both frames are saved as PNGs to look at. The hashes
// change only through `cmake --build build --target golden_frames`.
#include "golden_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> hash_list() {
    std::map<std::string, std::string> hashes;
    std::ifstream list(fs::path(AK_GOLDEN_DIR) / golden::hash_list_name);
    std::string name, hash;
    while (list >> name >> hash)
        hashes[name] = hash;
    return hashes;
}

TEST(GoldenFrames, EveryScreenOfARunIsTheOneRecorded) {
    const std::map<std::string, std::string> expected = hash_list();
    ASSERT_FALSE(expected.empty()) << "no hashes in " << AK_GOLDEN_DIR;
    const std::vector<golden::Frame> frames = golden::play_golden_run();
    std::map<std::string, std::string> seen;
    const fs::path out = AK_GOLDEN_OUTPUT;
    for (const golden::Frame &frame : frames) {
        const std::string hash = golden::frame_hash(frame.screen);
        seen[frame.name] = hash;
        const auto want = expected.find(frame.name);
        if (want == expected.end() || want->second == hash)
            continue;
        fs::create_directories(out);
        const fs::path expected_png = fs::path(AK_GOLDEN_DIR) / "frames" / (frame.name + ".png");
        std::error_code missing;
        fs::copy_file(expected_png, out / (frame.name + ".expected.png"),
                      fs::copy_options::overwrite_existing, missing);
        golden::save_frame_png(frame.screen, out / (frame.name + ".actual.png"));
        ADD_FAILURE() << "the screen \"" << frame.name << "\" changed (hash " << hash
                      << ", recorded " << want->second << "); both frames are in " << out;
    }
    for (const auto &[name, hash] : expected)
        EXPECT_TRUE(seen.count(name)) << "the run never showed \"" << name << "\"";
    for (const auto &[name, hash] : seen)
        EXPECT_TRUE(expected.count(name)) << "no recorded hash for \"" << name << "\"";
}

} // namespace
