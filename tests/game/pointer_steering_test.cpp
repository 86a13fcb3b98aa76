// A finger on the game (the platform's pointer keys) steers the silhouette
// with exactly the arrow keys a keyboard would give, through every rule of
// the game: a wrong space on the way is a miss and ends the drag, the own
// space lands, and the silhouette can rest nowhere the field does not let
// it. The finger keeps its own clock, so the pace of the keys shows too.
#include "backends/headless/headless_backend.h"
#include "game/animal_spaces.h"
#include "game/play_game.h"
#include "game/score.h"
#include "game_fixture.h"
#include "platform/input_timing.h"
#include "platform/key_codes.h"
#include "platform/key_queue.h"
#include "platform/pointer_keys.h"

#include <deque>
#include <functional>
#include <vector>

namespace {

using namespace testing_support;
using game::score;
using pictures::Animal;
namespace pointer = platform::pointer;
namespace key_code = platform::key_code;

// The program's key waits, one after the other: each either gets keys of a
// script or is handed to the finger.
class Finger {
  public:
    Finger() {
        platform::headless::set_key_source([this] { at_wait(); });
    }
    ~Finger() { platform::headless::set_key_source(nullptr); }

    // Keys typed at one wait.
    void type(std::vector<int> codes) {
        plan_.push_back([codes] { queue(codes); });
    }
    // At one wait: whatever the test wants the finger to do.
    void at_next_wait(std::function<void()> step) { plan_.push_back(std::move(step)); }

    // From here on, at each wait time passes in steps of `interval` while the
    // pointer has a key to come; when it wants none, the plan goes on.
    void follow(long long interval) { interval_ = interval; }

    long long now = 0;
    std::vector<int> arrows;         // the scan codes the pointer gave, in order
    std::vector<long long> arrow_ms; // and when

    // Asks the pointer for a key now, noting what it gave.
    bool tick() { return note(pointer::give_due(now)); }
    bool move(int x, int y) { return note(pointer::moved(x, y, now)); }

  private:
    static void queue(const std::vector<int> &codes) {
        for (int code : codes)
            platform::queue_key(code);
    }
    bool note(bool queued) {
        if (!queued)
            return false;
        // An arrow from the pointer is 0 and its scan code.
        const int first = platform::take_key(), scan = platform::take_key();
        EXPECT_EQ(first, key_code::extended);
        EXPECT_FALSE(platform::key_waiting()) << "one key at a time";
        arrows.push_back(scan);
        arrow_ms.push_back(now);
        queue({first, scan});
        return true;
    }
    void at_wait() {
        // Time passes in small ticks until the pointer's next key or until
        // it wants none.
        if (arrows.size() == 1000) { // a drag that never ends: the finger stops
            ADD_FAILURE() << "the pointer gave 1000 keys";
            pointer::set_steered_piece({});
        }
        while (interval_ > 0 && pointer::due_in(now) >= 0) {
            if (tick())
                return;
            now += interval_;
        }
        if (plan_.empty())
            return;
        auto step = std::move(plan_.front());
        plan_.pop_front();
        step();
    }
    std::deque<std::function<void()>> plan_;
    long long interval_ = 0;
};

std::vector<int> times(int n, int arrow) {
    return std::vector<int>(n, arrow);
}
std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class PointerSteering : public GameTest {};

// Finer than the pad's repeat, so a drag that went faster would show.
constexpr long long tick_ms = 20;

void place_remaining(Finger &finger) {
    for (int a = 1; a < pictures::animal_count; ++a)
        finger.type(route_home(static_cast<Animal>(a)));
}

// The seal's space lies up and a little left of the start, the skunk's
// straight above the start on the way. The finger takes the silhouette by its
// middle and pulls it in one straight line to where it covers the seal's
// rectangle: up it goes, into the skunk's space (a miss, pushed away, the
// drag ends); taken again, on up and home.
TEST_F(PointerSteering, ADragThroughAnotherSpaceMissesThereAndLandsAtHome) {
    const game::AnimalSpace &seal = game::space_of(Animal::seal);
    const int seal_index = static_cast<int>(Animal::seal);
    const int grip = 20;
    const int home_x = seal.rect_left + 5 + grip, home_y = seal.rect_top + 5 + grip;
    Finger finger;
    for (int a = 0; a < seal_index; ++a)
        finger.type(route_home(static_cast<Animal>(a)));
    int missed_before = -1, missed_after_first = -1, correct_before = -1;
    std::vector<int> first_drag;
    std::optional<Position> pushed_to;
    bool moved_after_miss = true;
    finger.at_next_wait([&] {
        missed_before = score.missed;
        correct_before = score.correct;
        EXPECT_FALSE(pointer::pressed(240 + grip, 220 + grip, finger.now))
            << "a press gives no key";
        // The whole line at once: the first step comes at once, the others
        // once the program has taken it.
        const int from_x = 240 + grip, from_y = 220 + grip;
        for (int y = from_y; y >= home_y; --y)
            finger.move(from_x + (home_x - from_x) * (from_y - y) / (from_y - home_y), y);
        finger.follow(tick_ms);
    });
    finger.at_next_wait([&] {
        // The drag gave no key at the last wait: it ended at the miss.
        first_drag = finger.arrows;
        missed_after_first = score.missed;
        pushed_to = silhouette_on_screen();
        moved_after_miss = finger.move(home_x, home_y) || finger.tick();
        pointer::released();
        // Taken again by its middle a moment later, pulled the rest of the way.
        finger.now += 300;
        EXPECT_FALSE(
            pointer::pressed(pushed_to->first + grip, pushed_to->second + grip, finger.now));
        finger.move(home_x, home_y);
    });
    for (int a = seal_index + 1; a < pictures::animal_count; ++a)
        finger.type(route_home(static_cast<Animal>(a)));
    game::play_game();

    EXPECT_EQ(first_drag, times(15, key_code::up)) << "straight up from (240, 220) to (240, 145)";
    EXPECT_EQ(missed_after_first, missed_before + 1);
    EXPECT_EQ(pushed_to, Position(250, 155));
    EXPECT_FALSE(moved_after_miss) << "the miss ended the drag";
    const std::vector<int> home_stretch =
        times(21, key_code::up) + std::vector<int>{key_code::left, key_code::up,   key_code::left,
                                                   key_code::up,   key_code::left, key_code::up};
    EXPECT_EQ(finger.arrows, first_drag + home_stretch) << "from (250, 155) to (235, 35)";
    EXPECT_EQ(score.missed, missed_before + 1);
    EXPECT_EQ(score.correct, 16);
    EXPECT_EQ(correct_before, seal_index);
    for (std::size_t i = 1; i < finger.arrow_ms.size(); ++i)
        EXPECT_GE(finger.arrow_ms[i] - finger.arrow_ms[i - 1],
                  platform::input_timing::normal_repeat.every_ms)
            << "no faster than the pad's repeat, key " << i;
}

// The finger held in the kangaroo's landing window, where no silhouette but
// the kangaroo's may rest: the caribou goes toward it, enters it (a miss,
// pushed out) and then stays where the push left it, however long the finger
// stays; let go and typed home, it lands as ever.
TEST_F(PointerSteering, AFingerWhereTheSilhouetteMayNotRestStopsAtTheMiss) {
    const game::AnimalSpace &kangaroo = game::space_of(Animal::kangaroo);
    const int grip = 20;
    Finger finger;
    std::optional<Position> pushed_to;
    int missed_at_stop = -1;
    bool key_after_miss = false;
    finger.at_next_wait([&] {
        pointer::pressed(240 + grip, 220 + grip, finger.now);
        finger.move(kangaroo.rect_left + 2 + grip, kangaroo.rect_top + 2 + grip);
        finger.follow(tick_ms);
    });
    finger.at_next_wait([&] {
        missed_at_stop = score.missed;
        pushed_to = silhouette_on_screen();
        for (int i = 0; i < 5; ++i) {
            finger.now += 1000;
            key_after_miss = key_after_miss || finger.tick() || pointer::due_in(finger.now) >= 0;
        }
        pointer::released();
        const std::vector<int> home = route(*pushed_to, {500, 300});
        for (int code : home)
            platform::queue_key(code);
    });
    place_remaining(finger);
    game::play_game();

    EXPECT_EQ(missed_at_stop, 1);
    ASSERT_TRUE(pushed_to);
    EXPECT_TRUE(pushed_to->first == kangaroo.rect_left + 10 ||
                pushed_to->first == kangaroo.rect_left + 15);
    EXPECT_TRUE(pushed_to->second == kangaroo.rect_top + 10 ||
                pushed_to->second == kangaroo.rect_top + 15);
    EXPECT_FALSE(key_after_miss);
    EXPECT_EQ(score.missed, 1);
    EXPECT_EQ(score.correct, 16);
}

// A finger between two steps' places: the silhouette comes to the nearest
// one and stays; a press beside the silhouette takes nothing.
TEST_F(PointerSteering, TheSilhouetteComesToTheNearestStepAndAPressBesideItTakesNothing) {
    Finger finger;
    std::optional<Position> rested;
    bool beside_took = true;
    finger.at_next_wait([&] {
        beside_took = pointer::pressed(240 - pointer::grip_margin - 1, 230, finger.now) ||
                      finger.move(100, 230) || platform::key_waiting();
        pointer::released();
        pointer::pressed(250, 230, finger.now);
        finger.move(250 + 12, 230 + 13); // the corner wants (252, 233)
        finger.follow(tick_ms);
    });
    finger.at_next_wait([&] {
        rested = silhouette_on_screen();
        pointer::released();
        for (int code : route(*rested, {500, 300}))
            platform::queue_key(code);
    });
    place_remaining(finger);
    game::play_game();

    EXPECT_FALSE(beside_took);
    EXPECT_EQ(rested, Position(250, 235));
    EXPECT_EQ(finger.arrows, (std::vector<int>{key_code::down, key_code::right, key_code::down,
                                               key_code::right, key_code::down}));
}

} // namespace
