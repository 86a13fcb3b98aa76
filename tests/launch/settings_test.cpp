// The window settings file: what the small parser takes and refuses, what a
// write keeps of the file, and that a write is whole or leaves the file alone.
#include "launch/settings.h"
#include "scratch_directory.h"
#include "special_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

using testing_support::ScratchDirectory;
namespace fs = std::filesystem;

// Binary, so line ends and bytes past 127 are compared as they are. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string read_file(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces what the file held. The stream is a temporary, closed at the end of the statement, so
// the text can be read back on the next line. The directory has to exist already.
void write_file(const fs::path &file, const std::string &text) {
    std::ofstream(file, std::ios::binary) << text;
}

// What one read gave: the settings and whatever it printed to stderr, empty when it had nothing to
// say.
struct Read {
    launch::Settings settings;
    std::string warning;
};

// Every call overwrites the same settings.ini in the directory given, so many cases can share one
// directory.
Read read_text(const ScratchDirectory &dir, const std::string &text) {
    const fs::path file = dir.path() / "settings.ini";
    write_file(file, text);
    testing::internal::CaptureStderr();
    // The warning can only be collected once read_settings has returned, so it is filled in
    // afterwards.
    Read read{launch::read_settings(file), ""};
    read.warning = testing::internal::GetCapturedStderr();
    return read;
}

TEST(Settings, TheParserTakesKeyValueLinesAndIgnoresWhatItDoesNotKnow) {
    struct Case {
        std::string text;
        bool fullscreen;
        int scale;
    };
    // The largest file read, 64 KiB: two settings, then a comment to the end.
    const std::string largest = "fullscreen=on\nscale=2\n#";
    // clang-format off
    const Case cases[] = {
        {"",                                                   false, 0},
        {"fullscreen=true\nscale=3\n",                         true,  3},
        {"  fullscreen = yes \r\nscale=auto",                  true,  0},
        {"# a comment\n; another\n\n[window]\nfullscreen=off", false, 0},
        {"colour=blue\nfullscreen=1\nvolume=\n",               true,  0},
        {"scale=8\nscale=1\n",                                 false, 1},
        {"scale=8",                                            false, 8},
        {largest + std::string(64 * 1024 - largest.size(), '#'), true,  2},
    };
    // clang-format on
    ScratchDirectory dir;
    // A scale of 0 stands for auto and is also what a file without a scale gives. Of two lines for
    // one key the later wins: scale=8 and then scale=1 gives 1. The padded case is exactly 65536
    // bytes, the largest still accepted.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        const Read read = read_text(dir, c.text);
        EXPECT_EQ(read.warning, "");
        EXPECT_EQ(read.settings.window.fullscreen, c.fullscreen);
        EXPECT_EQ(read.settings.window.scale, c.scale);
        EXPECT_TRUE(read.settings.replaceable);
    }
}

TEST(Settings, ABadFileGivesTheDefaultsAndOneLine) {
    struct Case {
        std::string text;
        const char *why;
    };
    // clang-format off
    const Case cases[] = {
        {"fullscreen=true\nscale=0\n",        "line 2: scale is not auto or a whole number from 1 to 8"},
        {"scale=9",                           "line 1: scale is not auto or a whole number from 1 to 8"},
        {"scale=2x",                          "line 1: scale is not auto or a whole number from 1 to 8"},
        {"fullscreen=TRUE",                   "line 1: fullscreen is not true or false"},
        {"scale=2\nhold_to_quit=maybe",        "line 2: hold_to_quit is not true or false"},
        {"fullscreen=true\n=3\n",             "line 2 is not key=value"},
        {"fullscreen\n",                      "line 1 is not key=value"},
        {"read_aloud=loud\n",                 "line 1: read_aloud is not true or false"},
        {std::string("scale=2\0", 8),         "it is not text"},
        {std::string(64 * 1024 + 1, '#'),     "it is too large to be a settings file"},
    };
    // clang-format on
    ScratchDirectory dir;
    // The NUL case gives its length, 8, because a string made from the bare literal would end
    // before the NUL. The last case is 65537 bytes, one more than the largest file accepted.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const Read read = read_text(dir, c.text);
        // The whole of stderr is compared, so a second line of warning would fail too. Lines are
        // counted from 1.
        EXPECT_EQ(read.warning, "korvalembitrus: " + (dir.path() / "settings.ini").string() + ": " +
                                    c.why + "; starting with the default window settings\n");
        // One bad line drops the good ones as well: the first case sets fullscreen=true before its
        // bad scale and still has to come out false.
        EXPECT_FALSE(read.settings.window.fullscreen);
        EXPECT_EQ(read.settings.window.scale, 0);
        EXPECT_FALSE(read.settings.window.hold_to_quit);
        EXPECT_TRUE(read.settings.replaceable); // bad text is replaced at the next write
    }
}

// What is no regular file is refused at once and never replaced; a large one
// is read no further than a settings file can reach.
TEST(Settings, ASpecialFileIsRefusedAtOnceAndNotReplacedAndAMissingOneIsNoFault) {
    using testing_support::SpecialFile;
    for (const testing_support::SpecialFileCase &c : testing_support::special_files) {
        SCOPED_TRACE(c.name);
        // A new directory for each kind, as they are all made under the same name.
        ScratchDirectory dir;
        const fs::path file = dir.path() / "settings.ini";
        testing_support::make_special_file(file, c.kind);
        // The large sparse file is still a regular file, so it is refused for its size only and
        // may be replaced, unlike the other kinds.
        const bool large = c.kind == SpecialFile::large_sparse;
        testing::internal::CaptureStderr();
        EXPECT_EQ(launch::read_settings(file).replaceable, large);
        EXPECT_EQ(
            testing::internal::GetCapturedStderr(),
            "korvalembitrus: " + file.string() +
                (large ? ": it is too large to be a settings file" : ": it is not a regular file") +
                "; starting with the default window settings\n");
        if (!large) {
            testing::internal::CaptureStderr();
            // The write gives up without a word. Had it put a new file in place, the path would
            // now be a regular file, which the check below looks for.
            launch::write_settings(file, "scale=2\n");
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
            EXPECT_FALSE(fs::is_regular_file(file)) << "a special file is never replaced";
        }
    }

    ScratchDirectory dir;
    testing::internal::CaptureStderr();
    // A missing file is the normal first start: no warning, no lines to keep, and a later write
    // may create it.
    const launch::Settings missing = launch::read_settings(dir.path() / "none.ini");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(missing.replaceable);
    EXPECT_TRUE(missing.lines.empty());
}

// Settings kept with a user's other dotfiles: the link stays, and the file it
// points to gets the new text whole.
TEST(Settings, AWriteThroughASymbolicLinkKeepsTheLink) {
    ScratchDirectory dir;
    fs::create_directory(dir.path() / "dotfiles");
    const fs::path target = dir.path() / "dotfiles" / "korvalembitrus.ini";
    const fs::path file = dir.path() / "config" / "settings.ini";
    write_file(target, "# mine\nscale=1\n");
    fs::create_directory(file.parent_path());
    // A relative link is resolved from the directory it stands in, so config/../dotfiles leads to
    // the target written above.
    fs::create_symlink("../dotfiles/korvalembitrus.ini", file);
    launch::write_settings(file, "# mine\nscale=3\n");
    // Renaming a new file onto the link's own path would have turned the link into a regular file;
    // the text has to go to the target instead.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(fs::read_symlink(file), "../dotfiles/korvalembitrus.ini");
    EXPECT_EQ(read_file(target), "# mine\nscale=3\n");
    int entries = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(target.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "no staged file left beside the target";
}

// The lock's line only once a player has asked for it: the file of one who
// never did stays as it always was.
TEST(Settings, TheHoldToQuitLockIsReadAndWrittenOnlyOnceAskedFor) {
    ScratchDirectory dir;
    EXPECT_TRUE(read_text(dir, "hold_to_quit=yes\n").settings.window.hold_to_quit);
    EXPECT_FALSE(read_text(dir, "hold_to_quit=off\n").settings.window.hold_to_quit);
    EXPECT_FALSE(read_text(dir, "scale=2\n").settings.window.hold_to_quit);
    // With the lock off and no line for it, none is added. Fullscreen is off too, yet its line is
    // always written.
    EXPECT_EQ(launch::settings_text({"scale=2"}, {.scale = 2}), "scale=2\nfullscreen=false\n");
    EXPECT_EQ(launch::settings_text({"scale=2"}, {.scale = 2, .hold_to_quit = true}),
              "scale=2\nfullscreen=false\nhold_to_quit=true\n");
    // A line already in the file is set to false where it stands rather than removed; the missing
    // keys follow after it.
    EXPECT_EQ(launch::settings_text({"hold_to_quit=true"}, {.scale = 0}),
              "hold_to_quit=false\nfullscreen=false\nscale=auto\n");
}

TEST(Settings, AWriteKeepsTheLinesItDoesNotKnowAndSetsOrAddsItsOwn) {
    ScratchDirectory dir;
    // The lines come from a real read, so this also checks that the parser keeps comments and
    // unknown keys for the writer.
    const Read read = read_text(dir, "# mine\nscale = 2\ncolour=blue\n");
    // The scale line is rewritten in its own place, without the spaces round the equals sign and
    // with 0 spelled as auto; fullscreen had no line and goes to the end.
    EXPECT_EQ(launch::settings_text(read.settings.lines, {.fullscreen = true, .scale = 0}),
              "# mine\nscale=auto\ncolour=blue\nfullscreen=true\n");
    // With no lines to keep, the text opens with a comment of the program's own and then the keys.
    EXPECT_EQ(launch::settings_text({}, {.fullscreen = false, .scale = 4, .read_aloud = true}),
              "# Animal Korvalembitrus: the window as it was last left\n"
              "fullscreen=false\nscale=4\nread_aloud=true\n");
}

// Read aloud is off unless the file says it is on.
TEST(Settings, ReadAloudIsKeptAsTrueOrFalse) {
    ScratchDirectory dir;
    // A file that has other keys but not this one leaves it off.
    EXPECT_FALSE(read_text(dir, "fullscreen=true\n").settings.window.read_aloud);
    EXPECT_TRUE(read_text(dir, "read_aloud=true\n").settings.window.read_aloud);
    EXPECT_FALSE(read_text(dir, "read_aloud=false\n").settings.window.read_aloud);
}

TEST(Settings, AWriteMakesTheDirectoryAndLeavesNoPartOrStagedFileBehind) {
    ScratchDirectory dir;
    // Neither config nor korvalembitrus exists yet, so the first write has to make two levels of
    // directory.
    const fs::path file = dir.path() / "config" / "korvalembitrus" / "settings.ini";
    launch::write_settings(file, "fullscreen=true\n");
    EXPECT_EQ(read_file(file), "fullscreen=true\n");
    // The second write meets an existing file and has to replace all of its text.
    launch::write_settings(file, "fullscreen=false\n");
    EXPECT_EQ(read_file(file), "fullscreen=false\n");
    int entries = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(file.parent_path()))
        ++entries;
    // Only settings.ini itself may remain; a staged file left over from either write would make it
    // two.
    EXPECT_EQ(entries, 1);
}

TEST(Settings, AFileThatHoldsTheTextOrIsReadOnlyIsLeftAlone) {
    ScratchDirectory dir;
    const fs::path file = dir.path() / "settings.ini";
    write_file(file, "scale=1\n");
    struct stat before, after;
    // A new file put in place of the old one would have another inode number, so an equal number
    // before and after shows that none was.
    stat(file.c_str(), &before);
    launch::write_settings(file, "scale=1\n");
    stat(file.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same text is not written again";
    const fs::path own = dir.path() / "own.ini";
    const std::string own_words = "# Gruppe Bären\nscale=1\n"; // bytes past 127 too
    write_file(own, own_words);
    stat(own.c_str(), &before);
    launch::write_settings(own, own_words);
    stat(own.c_str(), &after);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the same text with a comment of one's own";

    // Only the file loses its write permission. The directory stays writable, so a rename over the
    // file would still succeed; the write has to look at the file's own permission to leave it
    // alone.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    testing::internal::CaptureStderr();
    launch::write_settings(file, "scale=2\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(read_file(file), "scale=1\n");
}

TEST(Settings, TheFileIsUnderTheConfigurationDirectory) {
    struct Case {
        const char *config_home, *home, *file;
    };
    // clang-format off
    const Case cases[] = {
        {"/cfg",     "/home/a", "/cfg/korvalembitrus/settings.ini"},
        {nullptr,    "/home/a", "/home/a/.config/korvalembitrus/settings.ini"},
        {"relative", "/home/a", "/home/a/.config/korvalembitrus/settings.ini"},
        {nullptr,    nullptr,   ""},
    };
    // clang-format on
    const auto set = [](const char *name, const char *value) {
        // A null value removes the variable, which is a different case from setting it to an empty
        // string.
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    // Copied into strings because the pointer getenv gives may not outlive the setenv calls below.
    // An unset variable is kept as empty and unset again at the end.
    const std::string config_home = getenv("XDG_CONFIG_HOME") ? getenv("XDG_CONFIG_HOME") : "";
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    // The check inside is an EXPECT, so a failing case still reaches the lines that put both
    // variables back for the tests after this one.
    for (const Case &c : cases) {
        set("XDG_CONFIG_HOME", c.config_home);
        set("HOME", c.home);
        // A relative XDG_CONFIG_HOME is passed over in favour of HOME, and with neither set the
        // path is empty.
        EXPECT_EQ(launch::settings_file(), c.file);
    }
    set("XDG_CONFIG_HOME", config_home.empty() ? nullptr : config_home.c_str());
    set("HOME", home.empty() ? nullptr : home.c_str());
}

} // namespace
