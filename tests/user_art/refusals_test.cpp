// Bad input to the artwork command: each kind named on a line of its own,
// every one of a run listed, status 1, and the output directory as it was,
// byte for byte; the pictures that declare huge sizes refused at once, in
// little memory; and output onto another file system, or put back when a
// move fails halfway.
#include "command_run.h"
#include "scratch_directory.h"

#include "data_directory.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDirectory;

// Every file below the directory with its bytes, directories marked.
std::map<std::string, std::string> tree_of(const fs::path &directory) {
    std::map<std::string, std::string> tree;
    if (fs::exists(directory))
        for (const auto &entry : fs::recursive_directory_iterator(directory))
            tree[fs::relative(entry.path(), directory).string()] =
                entry.is_directory() ? "(a directory)" : bytes_of(entry.path());
    return tree;
}

int lines_in(const std::string &text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct Case {
    const char *kind;   // of make_fixtures.py's bad pictures; "" for none
    const char *file;   // named at the start of the line, in the pictures or the output
    const char *reason; // what follows the name
};

// The good pictures beside each bad one: the bad one must be refused even
// so, and the good ones must not be written without it.
void run_case(const Case &c, bool with_good_pictures, bool existing) {
    SCOPED_TRACE(std::string(c.kind) + (existing ? ", into an existing directory" : ""));
    const ScratchDirectory scratch(ScratchDirectory::DataFiles::left_out);
    const fs::path pictures = scratch.path() / "pictures", out = scratch.path() / "out";
    fs::create_directory(pictures);
    if (with_good_pictures)
        make_fixtures({"good", pictures});
    if (*c.kind)
        make_fixtures({"bad", c.kind, pictures});
    if (existing) {
        fs::create_directory(out);
        std::ofstream(out / "CREDITS") << "what was here before\n";
        std::ofstream(out / "tiger.bmp") << "an old tiger\n";
    }
    if (std::string(c.file).starts_with("out/"))
        fs::create_directories(scratch.path() / c.file / "inside");
    const auto before = tree_of(scratch.path());
    const CommandRun run =
        run_art_command({"--preview", scratch.path() / "preview.png", pictures, out});
    EXPECT_EQ(run.status, 1);
    const std::string named =
        "korvalembitrus-art: " + (scratch.path() / c.file).lexically_normal().string() + c.reason;
    EXPECT_TRUE(run.err.starts_with(named)) << "wanted: " << named << "\n" << run.err;
    EXPECT_EQ(lines_in(run.err), 1) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(tree_of(scratch.path()) == before) << "something was written or moved";
}

TEST(ArtCommandRefuses, EachBadInputWithALineOfItsOwnAndLeavesEverythingAsItWas) {
    // clang-format off
    const Case cases[] = {
        {"corrupt",         "pictures/tiger.png",   ": not a readable picture ("                                 },
        {"unknown",         "pictures/kangaro.png", ": no animal is called \"kangaro\"; did you mean \"kangaroo\"? "
                                                    "The names are caribou, polarbear, skunk, "                 },
        {"small",           "pictures/seal.png",    ": too small (15 x 40 pixels; at least 16 on each side)"     },
        {"external",        "pictures/deer.svg",    ": refers to href=\"beside.dat\" outside itself"             },
        {"cut-jpeg",        "pictures/tiger.jpg",   ": damaged: the file is cut short (no end-of-image marker)"  },
        {"cut-gif",         "pictures/penguin.gif", ": not a readable picture (Not all frames of the GIF image"  },
        {"cut-progressive", "pictures/deer.jpg",    ": damaged: the file is cut short (no end-of-image marker)"  },
        {"megapixels",      "pictures/tiger.png",   ": too large (20000 x 20000 pixels; at most 50 megapixels)"  },
        {"wide",            "pictures/tiger.png",   ": too large (65535 x 65535 pixels; at most 32767 on a side)"},
        {"tall-png",        "pictures/tiger.png",   ": too large (16 x 32768 pixels; at most 32767 on a side)"   },
        {"tall-gif",        "pictures/tiger.gif",   ": too large (64 x 65296 pixels; at most 32767 on a side)"   },
        {"frame-outside",   "pictures/rabbit.gif",  ": damaged: its parts do not fit the picture's size"         },
        {"inches",          "pictures/tiger.svg",   ": too large (23490 x 28800 pixels; at most 50 megapixels)"  },
        // Where librsvg panics on it the reader fails; where it does not, nothing is painted.
        {"font-size",       "pictures/tiger.svg",   ": "                                                         },
    };
    // clang-format on
    // The good pictures go beside the bad one into the existing directory,
    // where they would have replaced what is there.
    for (const Case &c : cases)
        for (const bool existing : {false, true})
            run_case(c, existing, existing);
}

TEST(ArtCommandRefuses, AFolderWithoutPicturesSayingWhatItMustHold) {
    const Case empty{"", "pictures",
                     ": holds no files; it must hold pictures named after the animals"};
    for (const bool existing : {false, true})
        run_case(empty, false, existing);
}

TEST(ArtCommandRefuses, AFolderOfOtherFilesNamingEach) {
    const ScratchDirectory scratch(ScratchDirectory::DataFiles::left_out);
    const fs::path pictures = scratch.path() / "pictures";
    fs::create_directories(pictures / "more");
    std::ofstream(pictures / "tiger.bmp") << "BM";
    std::ofstream(pictures / "notes.txt") << "to do";
    const CommandRun run = run_art_command({pictures, scratch.path() / "out"});
    EXPECT_EQ(run.status, 1);
    const std::string start = "korvalembitrus-art: " + pictures.string();
    EXPECT_EQ(run.err, start +
                           "/notes.txt: passed over (not a .png, .jpg, .jpeg, .gif, .webp, "
                           ".heic, .heif or .svg file)\n" +
                           start +
                           "/tiger.bmp: passed over (not a .png, .jpg, .jpeg, .gif, "
                           ".webp, .heic, .heif or .svg file)\n" +
                           start +
                           ": holds no picture the command can use; it must hold "
                           "pictures named after the animals they show (caribou.png, "
                           "polar-bear.jpg, hippo.svg ...), each a .png, .jpg, .jpeg, "
                           ".gif, .webp, .heic, .heif or .svg file\n");
    EXPECT_FALSE(fs::exists(scratch.path() / "out"));
}

TEST(ArtCommandRefuses, AnOutputDirectoryThatCannotBeMade) {
    const ScratchDirectory scratch(ScratchDirectory::DataFiles::left_out);
    const fs::path pictures = scratch.path() / "pictures";
    fs::create_directory(pictures);
    make_fixtures({"good", pictures});
    const fs::path out = scratch.path() / "no such place" / "out";
    const CommandRun run = run_art_command({pictures, out});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "korvalembitrus-art: " + out.string() + ": cannot be made, " +
                           out.parent_path().string() + " is not a directory\n");
}

TEST(ArtCommandRefuses, ADirectoryWhereAFileGoesBeforeMovingAnything) {
    run_case({"", "out/wtiger.bmp", ": is a directory, where the command puts its wtiger.bmp"},
             true, true);
}

TEST(ArtCommandRefuses, EveryProblemOfARunEachOnItsLine) {
    const ScratchDirectory scratch(ScratchDirectory::DataFiles::left_out);
    const fs::path pictures = scratch.path() / "pictures", out = scratch.path() / "out";
    fs::create_directory(pictures);
    make_fixtures({"good", pictures});
    for (const char *kind : {"unknown", "cut-gif", "megapixels", "small"})
        make_fixtures({"bad", kind, pictures});
    std::ofstream(pictures / "IMG_2041.jpg") << "a photo";
    std::ofstream(pictures / "rabbit.png") << "one";
    std::ofstream(pictures / "bunny (1).png") << "two";
    fs::create_directories(out / "wcamel.bmp");
    const CommandRun run = run_art_command({pictures, out});
    EXPECT_EQ(run.status, 1);
    for (const std::string line : {
             "IMG_2041.jpg: no animal is called \"IMG_2041\"; the names are caribou, ",
             "kangaro.png: no animal is called \"kangaro\"; did you mean \"kangaroo\"?",
             "rabbit.png: a second picture of the rabbit, beside bunny (1).png",
             "bunny (1).png: not a readable picture",
             "penguin.gif: not a readable picture",
             "tiger.png: too large (20000 x 20000 pixels",
             "seal.png: too small",
             "wcamel.bmp: is a directory",
         })
        EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
    EXPECT_EQ(lines_in(run.err), 8) << run.err;
    EXPECT_EQ(tree_of(out), (std::map<std::string, std::string>{
                                {"wcamel.bmp", "(a directory)"}
    }));
}

// A picture that declares a huge size is refused from its header: in under
// a second and 200 MB, where decoding it took up to 23 s and 16.8 GB.
TEST(ArtCommandRefuses, HugeDeclaredSizesAtOnceInLittleMemory) {
    for (const char *kind : {"megapixels", "wide", "tall-png", "tall-gif", "inches", "font-size"}) {
        SCOPED_TRACE(kind);
        const ScratchDirectory scratch(ScratchDirectory::DataFiles::left_out);
        const fs::path pictures = scratch.path() / "pictures";
        fs::create_directory(pictures);
        make_fixtures({"bad", kind, pictures});
        const auto start = std::chrono::steady_clock::now();
        const CommandRun run = run_art_command({pictures, scratch.path() / "out"});
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(lines_in(run.err), 1) << run.err;
        EXPECT_LT(taken.count(), 1.0);
    }
    // The largest of the processes waited for, the command's own children with it.
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(children.ru_maxrss, 200 * 1024) << "kilobytes";
}

// The script runs in a mount namespace of its own, where it may mount: a
// tmpfs on $1 stands for a USB stick. Skipped where mounting is not allowed.
CommandRun in_mount_namespace(const std::string &script,
                              const std::vector<std::string> &arguments) {
    std::vector<std::string> argv{"/usr/bin/unshare",
                                  "-m",
                                  "/bin/sh",
                                  "-c",
                                  "mount -t tmpfs tmpfs \"$1\" || exit 77\n" + script,
                                  "sh"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return run_command(argv);
}

#define SKIP_UNLESS_MOUNTED(run)                                                                   \
    if ((run).status == 77)                                                                        \
    GTEST_SKIP() << "cannot mount here: " << (run).err

class ArtCommandOnAnotherFileSystem : public ::testing::Test {
  protected:
    void SetUp() override {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting a file system needs root";
        fs::create_directories(pictures());
        fs::create_directories(stick());
        make_fixtures({"good", pictures()});
    }
    const fs::path &scratch() const { return directory.path(); }
    fs::path pictures() const { return scratch() / "pictures"; }
    fs::path stick() const { return scratch() / "stick"; }
    ScratchDirectory directory{ScratchDirectory::DataFiles::left_out};
};

TEST_F(ArtCommandOnAnotherFileSystem, WritesAtItsTopAndInANewDirectoryThere) {
    const CommandRun reference = run_art_command({pictures(), scratch() / "reference"});
    ASSERT_EQ(reference.status, 0) << reference.err;
    // Into the stick's top, which exists, and into a new directory on it.
    const CommandRun run = in_mount_namespace(
        "\"$2\" \"$3\" \"$1\" && \"$2\" \"$3\" \"$1/animals\" && cp -a \"$1/.\" \"$4\"",
        {stick(), AK_USER_ART, pictures(), scratch() / "copied"});
    SKIP_UNLESS_MOUNTED(run);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto written = tree_of(scratch() / "reference");
    auto wanted = written;
    for (const auto &[name, bytes] : written)
        wanted["animals/" + name] = bytes;
    wanted["animals"] = "(a directory)";
    EXPECT_TRUE(tree_of(scratch() / "copied") == wanted);
}

// A move that fails halfway, after the checks: the last file's place is a
// mount point, which cannot be renamed. The 34 files moved before are put back.
TEST_F(ArtCommandOnAnotherFileSystem, PutsBackWhatItMovedWhenAMoveFails) {
    fs::create_directory(scratch() / "old");
    for (const std::string &name : user_art::game_data_files())
        std::ofstream(scratch() / "old" / name) << "the old " << name << "\n";
    std::ofstream(scratch() / "mounted") << "a file mounted over the old one\n";
    const CommandRun run = in_mount_namespace(
        "cp -a \"$5/.\" \"$1\" && mount --bind \"$6\" \"$1/wtiger.bmp\" && cp -a \"$1/.\" "
        "\"$4/before\" && status=0 && \"$2\" \"$3\" \"$1\" || status=$?\n"
        "cp -a \"$1/.\" \"$4/after\" && exit $status",
        {stick(), AK_USER_ART, pictures(), scratch(), scratch() / "old", scratch() / "mounted"});
    SKIP_UNLESS_MOUNTED(run);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(": cannot move wtiger.bmp into place (Device or resource busy); the "
                           "directory is as it was"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(lines_in(run.err), 1) << run.err;
    const auto before = tree_of(scratch() / "before");
    EXPECT_EQ(before.size(), user_art::game_data_files().size());
    EXPECT_TRUE(tree_of(scratch() / "after") == before);
}

} // namespace
