// A picture's cost is bounded by its size: a camera's 50 megapixels are
// decoded at the size the artwork needs, in a few bytes a pixel, and a
// picture that still takes more memory than a run may is refused with how
// large a picture may be.
#include "command_run.h"
#include "scratch_directory.h"

#include "refusals.h"
#include "user_artwork.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDirectory;

// Seconds the command takes on the pictures in a directory of its own.
double seconds_to_make(const char *kind, const char *what) {
    const ScratchDirectory scratch(ScratchDirectory::DataFiles::left_out);
    const fs::path pictures = scratch.path() / "pictures";
    fs::create_directory(pictures);
    make_fixtures({kind, what, pictures});
    const auto start = std::chrono::steady_clock::now();
    const CommandRun run = run_art_command({pictures, scratch.path() / "out"});
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE((run.out + run.err).find("1 of 16 animals from your pictures"), std::string::npos)
        << run.err;
    return taken.count();
}

// 50 megapixels took up to 1.9 GB and 21 s, or ran out of memory after 12 s.
TEST(LargePictures, AreMadeInAFewBytesAPixel) {
    const double reference = seconds_to_make("large", "reference");
    for (const char *kind : {"square-png", "wide-png", "camera-jpeg"}) {
        SCOPED_TRACE(kind);
        const double taken = seconds_to_make("large", kind);
        std::printf("%s: %.2f s, %.1f times a 64 x 64 picture\n", kind, taken, taken / reference);
    }
    // The largest of the processes waited for, the command's own children
    // with it: the picture's pixels at 3 or 4 bytes each and what the
    // decoded-down picture costs after them.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 600 * 1024) << "kilobytes";
}

TEST(LargePictures, AMemoryRefusalSaysHowLargeAPictureMayBe) {
    const ScratchDirectory scratch(ScratchDirectory::DataFiles::left_out);
    make_fixtures({"large", "square-png", scratch.path()});
    const user_art::UserArtwork artwork = user_art::make_user_artwork(
        user_art::find_source_pictures(scratch.path()).pictures, user_art::Limits{8u << 20, 10});
    ASSERT_EQ(artwork.problems.size(), 1u);
    EXPECT_NE(artwork.problems[0].find("ran out of memory (over 8 MB); give a smaller or simpler "
                                       "picture (at most 50 megapixels and 32767 pixels on a "
                                       "side)"),
              std::string::npos)
        << artwork.problems[0];
}

} // namespace
