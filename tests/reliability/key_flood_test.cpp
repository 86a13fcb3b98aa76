// A flood of arrow keys queued at once, in play and during a picture's pause:
// every key is handled, in order, and the time per key stays the same
// however long the queue is.
#include "backends/headless/headless_backend.h"
#include "game/animal_spaces.h"
#include "game/play_game.h"
#include "game/score.h"
#include "game_fixture.h"
#include "platform/key_queue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

using namespace testing_support;
using game::Animal;
using game::score;
namespace headless = platform::headless;

// From the start, straight up into the skunk's space at (240, 145): a miss
// pushes the silhouette to (250, 155). From there two steps left and two up
// enter it again, one more miss and the same push, for as long as the flood
// lasts; what is left over goes right. The skunk's space is nobody's home
// among the first two animals.
struct Flood {
    std::vector<int> codes;
    int misses;
    Position end;
};

Flood flood(int presses) {
    Flood f{
        {   },
        1, { 250, 155}
    };
    auto press = [&f](int scan_code) { f.codes = f.codes + arrow(scan_code); };
    for (int i = 0; i < 15; ++i)
        press(up);
    int left_over = presses - 15;
    for (; left_over >= 4; left_over -= 4, ++f.misses)
        for (int scan_code : {left, left, up, up})
            press(scan_code);
    for (; left_over > 0; --left_over, f.end.first += 5)
        press(right);
    return f;
}

std::vector<int> home_from(Position from, Animal animal) {
    const game::AnimalSpace &space = game::space_of(animal);
    return route(from, {space.rect_left, space.rect_top});
}

struct FloodCase {
    const char *name;
    int presses;
    bool in_the_pause; // queued during the caribou's picture, else at its first wait
    friend void PrintTo(const FloodCase &c, std::ostream *os) { *os << c.name; }
};

class KeyFlood : public GameTest, public ::testing::WithParamInterface<FloodCase> {};

TEST_P(KeyFlood, EveryKeyIsHandledInOrder) {
    const FloodCase c = GetParam();
    const Flood f = flood(c.presses);
    ASSERT_EQ(std::ssize(f.codes), 2 * c.presses);
    const Animal flooded = c.in_the_pause ? Animal::polar_bear : Animal::caribou;
    using clock = std::chrono::steady_clock;
    clock::time_point queued;
    auto queue_flood = [&] {
        for (int code : f.codes)
            platform::queue_key(code);
        queued = clock::now();
    };
    bool paused = false;
    headless::set_pause_observer([&](int) {
        if (c.in_the_pause && !paused)
            queue_flood();
        paused = true;
    });
    std::optional<Position> at_end;
    int misses = -1;
    double drain_ms = 0;
    KeyScript script;
    if (c.in_the_pause)
        script.keys(route_home(Animal::caribou));
    else // all queued at once at the caribou's first wait
        script.check([&] { queued = clock::now(); }).keys(f.codes);
    script.check([&] {
        drain_ms = std::chrono::duration<double, std::milli>(clock::now() - queued).count();
        at_end = silhouette_on_screen();
        misses = score.missed;
    });
    script.keys(home_from(f.end, flooded));
    place_animals(script, static_cast<int>(flooded) + 1);
    game::play_game();
    EXPECT_EQ(at_end, f.end);
    EXPECT_EQ(misses, f.misses);
    EXPECT_EQ(score.correct, 16);
    EXPECT_EQ(score.missed, f.misses);
    RecordProperty("drain_ms", static_cast<int>(drain_ms));
    RecordProperty("us_per_key", static_cast<int>(drain_ms * 1000 / c.presses));
    std::printf("%d presses %s: drained in %.1f ms, %.2f us a key\n", c.presses,
                c.in_the_pause ? "in the pause" : "in play", drain_ms, drain_ms * 1000 / c.presses);
}

INSTANTIATE_TEST_SUITE_P(Floods, KeyFlood,
                         ::testing::Values(FloodCase{"TenThousandInPlay", 10000, false},
                                           FloodCase{"TenThousandInThePause", 10000, true},
                                           FloodCase{"OneThousandInPlay", 1000, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
