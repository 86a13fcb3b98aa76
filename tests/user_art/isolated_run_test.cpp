// Work run in a child process of its own: what it hands back arrives whole;
// its crash, its memory and its time end only the child, each named; what it
// says on its standard error stays off the terminal. And the answer of a
// picture's reader is checked before it is believed.
#include "isolated_run.h"
#include "picture_answer.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

using user_art::Isolated;
using user_art::Limits;
using user_art::run_isolated;

// 64 << 20 is 67108864 bytes of memory; the short time limit keeps the endless loop below from
// holding up the test.
constexpr Limits small{64u << 20, 1};

// The parent has to read while the child is still writing, or the child would block on a full
// pipe. The marker at the end shows that the tail of the 3,000,003 bytes arrived too.
TEST(IsolatedRun, HandsBackWhatTheWorkReturnedWhole) {
    const std::string large(3'000'000, 'x'); // more than a pipe holds at once
    const Isolated run = run_isolated([&] { return large + "end"; }, small);
    ASSERT_TRUE(run.finished) << run.failure;
    EXPECT_EQ(run.answer, large + "end");
}

TEST(IsolatedRun, NamesEachWayTheChildCanEndAndGoesOn) {
    struct Case {
        const char *what;
        std::function<std::string()> work;
        const char *failure;
        bool address_space_only = false; // only the limit on address space sees it
    };
    // Each entry ends the child in another way and gives the exact failure text expected for it.
    // That the loop reaches the next entry shows that the parent outlived the last one.
    const std::vector<Case> cases = {
        {"an abort, as a panic in librsvg ends",              []() -> std::string { std::abort(); },
         "its reader failed (Aborted)"                                                                                                                 },
        {"a crash",
         []() -> std::string {
             // Raising the signal gives a definite end, where a bad dereference would be undefined
             // behaviour that an optimiser may change.
             std::raise(SIGSEGV);
             return "";
         },                                                                                                    "its reader failed (Segmentation fault)"},
        {"a panic unwinding out of the library",              []() -> std::string { throw 42; },
         "its reader failed"                                                                                                                           },
        {"memory refused",                                    []() -> std::string { throw std::bad_alloc(); }, "ran out of memory"                     },
        {"a library's failure to allocate",
         []() -> std::string {
             // This ends by the same abort as the first case; the message on standard error is
             // what makes the expected failure a memory one.
             std::fputs("GLib: failed to allocate 4294967296 bytes\n", stderr);
             std::abort();
         },                                                                                                    "ran out of memory"                     },
 // Under a sanitizer, which reserves its heap up front, only the
  // watch on resident memory stops this.
        {"memory used past the limit",
         []() -> std::string {
             std::vector<char *> blocks;
             // 64 blocks of 4 MiB are four times the limit of 64 MiB.
             for (int i = 0; i < 64; ++i) { // 256 MB in all, each block touched
                 blocks.push_back(static_cast<char *>(std::malloc(4u << 20)));
                 // A refused malloc becomes bad_alloc, so it ends in the same failure as a child
                 // stopped for its resident memory.
                 if (!blocks.back())
                     throw std::bad_alloc();
                 // Writing makes the pages resident; an untouched block may take address space
                 // alone.
                 std::memset(blocks.back(), 1, 4u << 20);
             }
             return std::to_string(blocks.size());
         },                                                                                                    "ran out of memory"                     },
        {"address space taken past the limit, never touched",
         []() -> std::string {
             // 1 << 30 is 1 GiB, sixteen times the limit, yet nothing is written, so a watch on
             // resident memory would not notice it.
             void *reserved = mmap(nullptr, std::size_t{1} << 30, PROT_READ | PROT_WRITE,
                                   MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
             if (reserved == MAP_FAILED)
                 throw std::bad_alloc();
             return "reserved";
         },                                                                                                    "ran out of memory",                      true},
        {"a loop without end",
         []() -> std::string {
             // The atomic operations keep the loop in the program: C++ lets a compiler assume that
             // a loop without side effects ends.
             std::atomic<int> spins{0};
             for (;;)
                 spins.fetch_add(1, std::memory_order_relaxed);
         },                                                                               "took too long to read"                                                                                                                                             },
        {"an exit of its own",                                                   []() -> std::string { std::_Exit(9); },
         "its reader stopped (status 9)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without a limit on address space the mapping could succeed and the run would finish
        // normally.
        if (c.address_space_only && !user_art::address_space_limited)
            continue;
        const Isolated run = run_isolated(c.work, small);
        EXPECT_FALSE(run.finished);
        EXPECT_EQ(run.failure, c.failure);
        // A run that did not finish hands back nothing, not even a part.
        EXPECT_EQ(run.answer, "");
    }
}

TEST(IsolatedRun, KeepsWhatTheWorkSaysOffTheTerminal) {
    // The run happens inside another child, whose two output streams can be captured whole.
    // Anything the inner work leaked would show up in them.
    const testing_support::ChildResult parent = testing_support::run_in_child([] {
        const Isolated run = run_isolated(
            [] {
                std::fputs("(process:1): Pango-CRITICAL **: assertion 'size >= 0' failed\n",
                           stderr);
                std::puts("and something on standard output");
                // Pushes both streams out of their buffers, so that the text is really written
                // before the work returns.
                std::fflush(nullptr);
                return std::string("done");
            },
            small);
        // The exit status carries the verdict, as an expectation that failed in this process would
        // not be counted in the parent.
        std::exit(run.finished && run.answer == "done" ? 0 : 1);
    });
    EXPECT_EQ(parent.exit_status, 0);
    EXPECT_EQ(parent.out, "");
    EXPECT_EQ(parent.err, "");
}

// Answers are packed by answer_of and unpacked by read_answer, which is told the size asked for: a
// 4 x 3 picture and a silhouette of side 2.
TEST(PictureAnswer, IsBelievedOnlyWhenItIsWhatWasAskedFor) {
    const bmp::IndexedImage picture{4, 3, std::vector<std::uint8_t>(12, 7)};
    const bmp::IndexedImage silhouette{
        2, 2, {0, 15, 15, 0}
    };
    const std::string whole = user_art::answer_of({picture, silhouette, "", {}});
    const user_art::MadePicture read = user_art::read_answer(whole, 4, 3, 2);
    EXPECT_EQ(read.picture.pixels, picture.pixels);
    ASSERT_TRUE(read.silhouette.has_value());
    EXPECT_EQ(read.silhouette->pixels, silhouette.pixels);

    const std::string without = user_art::answer_of({picture, std::nullopt, "no border", {}});
    EXPECT_EQ(user_art::read_answer(without, 4, 3, 2).why_no_silhouette, "no border");
    const std::string warned = user_art::answer_of(
        {picture, silhouette, "", {{"too dark", "most of it is too dark; give a lighter one"}}});
    const user_art::MadePicture with_warning = user_art::read_answer(warned, 4, 3, 2);
    ASSERT_EQ(with_warning.warnings.size(), 1u);
    EXPECT_EQ(with_warning.warnings[0].sheet, "too dark");
    EXPECT_EQ(with_warning.warnings[0].line, "most of it is too dark; give a lighter one");
    const std::string warning_of_two_lines =
        user_art::answer_of({picture, silhouette, "", {{"a", "one\nline"}}});
    EXPECT_THROW(
        {
            try {
                user_art::read_answer(user_art::refusal_answer("tiger.png: too small"), 4, 3, 2);
            } catch (const std::runtime_error &error) {
                EXPECT_STREQ(error.what(), "tiger.png: too small");
                // Thrown on so that the surrounding EXPECT_THROW can check the type after the text
                // has been compared.
                throw;
            }
        },
        std::runtime_error);

    std::string colour_16 = whole;
    // Nine bytes come before the pixels. 16 is one above 15, the last of sixteen colours, and the
    // length stays the same, so only a check of the value can refuse it.
    colour_16[1 + 8] = 16; // the picture's first pixel
    // In turn: nothing, one byte short, one byte over, a colour out of range, another first byte,
    // and line breaks in a refusal and in a warning.
    for (const std::string &broken : {
             std::string(),
             whole.substr(0, whole.size() - 1),
             whole + "x",
             colour_16,
             "Q" + whole.substr(1),
             user_art::refusal_answer("two\nlines"),
             warning_of_two_lines,
         }) {
        SCOPED_TRACE(broken.size());
        try {
            user_art::read_answer(broken, 4, 3, 2);
            // Reached only when the broken answer was accepted.
            ADD_FAILURE() << "taken";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), "its reader handed back a broken answer");
        }
    }
    // 3 x 4 also has 12 pixels, so the length fits and only the stored width and height can give
    // it away.
    EXPECT_THROW(user_art::read_answer(whole, 3, 4, 2), std::runtime_error) << "another size";
}

} // namespace
