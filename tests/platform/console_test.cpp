// Key codes and pauses on the headless backend.
#include "backends/headless/headless_backend.h"
#include "headless_session.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/key_codes.h"
#include "platform/key_queue.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;
using namespace testing_support;

using Console = HeadlessTest;

// Feeds keys in through the program's queue or the headless backend and takes them back with
// getch, one code at a time. Time and presents are compared as differences from a value read
// first, so earlier activity doesn't count. The free memory check stands apart and needs no
// fixture.
TEST_F(Console, HeldArrowQueuesCodesInPairsTakenOneAtATime) {
    queue_extended_key(key_code::down);
    queue_extended_key(key_code::down);
    queue_key('x');
    for (int expected :
         {key_code::extended, key_code::down, key_code::extended, key_code::down, int{'x'}})
        EXPECT_EQ(getch(), expected);
}

TEST_F(Console, DelayPassesItsTimeAndKeepsKeysQueuedInOrder) {
    headless::push_keys({key_code::extended, key_code::right, key_code::esc});
    const long long start = headless::virtual_ms();
    delay(1600);
    EXPECT_EQ(headless::virtual_ms() - start, 1600);
    for (int expected : {key_code::extended, key_code::right, key_code::esc})
        EXPECT_EQ(getch(), expected);
}

TEST_F(Console, TheScreenIsPresentedOnlyWhenTheProgramWaits) {
    const int before = headless::presents();
    setcolor(15);
    rectangle(10, 10, 100, 100);
    putpixel(5, 5, 9);
    outtextxy(200, 200, "drawn, not yet shown");
    EXPECT_EQ(headless::presents(), before) << "drawing alone presents nothing";
    // The key is pushed from inside the wait, not before it, so getch finds nothing queued and has
    // to wait.
    headless::set_key_source([] { headless::push_keys({'a'}); });
    getch();
    delay(10);
    // One present for the wait in getch and one for the delay.
    EXPECT_EQ(headless::presents(), before + 2);
}

TEST(FreeMemory, IsAFixedMultipleOfSixteenThatTakesAPictureButNotAMegapixel) {
    const std::uint32_t free_bytes = farcoreleft();
    EXPECT_EQ(free_bytes % 16, 0u);
    EXPECT_GT(free_bytes, 100000u);
    EXPECT_LT(free_bytes, 1000000u);
    // A second call must agree, since callers may compare sizes against it at different moments.
    EXPECT_EQ(farcoreleft(), free_bytes);
}

} // namespace
