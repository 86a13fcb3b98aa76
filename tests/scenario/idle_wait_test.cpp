// The program's waits use no CPU: the title, the field and a picture's pause
// with keys queued, each waited through for two seconds of real time on the
// headless backend's real clock. The bound is coarse (a busy wait spends the
// whole two seconds), so a loaded machine does not fail it.
#include "backends/headless/headless_backend.h"
#include "child_process.h"
#include "game_fixture.h"
#include "platform/key_queue.h"
#include "shell/program_sequence.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using namespace testing_support;
using Clock = std::chrono::steady_clock;
namespace headless = platform::headless;
using platform::key_code::esc;
using platform::key_code::extended;

double cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// One stretch of the run: the keys that end it once two seconds have passed.
struct Stretch {
    const char *name;
    std::vector<int> keys_at_end;
};

// Each stretch lasts two seconds from the keys that ended the one before; its
// keys are given at the program's key wait after that, or at a timed wait,
// should the program poll instead of waiting for a key.
class Stretches {
  public:
    explicit Stretches(std::vector<Stretch> stretches) : stretches_(std::move(stretches)) {
        begin();
    }
    void at_key_wait() {
        std::this_thread::sleep_until(deadline_);
        end();
    }
    void at_timed_wait() {
        if (Clock::now() >= deadline_ && next_ < stretches_.size())
            end();
    }

  private:
    void begin() {
        deadline_ = Clock::now() + std::chrono::seconds(2);
        cpu_at_start_ = cpu_ms();
    }
    void end() {
        const Stretch &s = stretches_.at(next_++);
        std::printf("%s %.0f\n", s.name, cpu_ms() - cpu_at_start_);
        std::fflush(stdout);
        for (int code : s.keys_at_end)
            platform::queue_key(code);
        begin();
    }
    std::vector<Stretch> stretches_;
    std::size_t next_ = 0;
    Clock::time_point deadline_;
    double cpu_at_start_ = 0;
};

TEST(IdleWaits, TheTitleTheFieldAndAPictureWithKeysQueuedTakeNoCpu) {
    ScratchDirectory directory;
    write_crafted_artwork(directory);
    const ChildResult result = run_in_child([] {
        reset_program_state();
        headless::use_real_clock();
        // The title and the first page's keys, the caribou's route home, and
        // arrows pressed during its picture.
        Stretches stretches({
            {"title", {'k', 'k'}                           },
            {"field", route_home(pictures::Animal::caribou)},
            {"pause", {esc}                                },
        });
        bool arrows_pressed = false;
        headless::set_key_source([&] { stretches.at_key_wait(); });
        headless::set_pause_observer([&](int) {
            if (!arrows_pressed)
                headless::push_keys({extended, right, extended, right, extended, down});
            arrows_pressed = true;
            stretches.at_timed_wait();
        });
        shell::run_program();
    });
    ASSERT_EQ(result.exit_status, 1) << result.err;
    std::printf("CPU ms per stretch:\n%s", result.out.c_str());
    // A few scheduler ticks (10 ms each) at most; the field and the picture
    // are drawn within their stretch.
    constexpr double bound_ms = 60;
    int stretches = 0;
    char name[16];
    double ms = 0;
    for (const char *line = result.out.c_str(); std::sscanf(line, "%15s %lf", name, &ms) == 2;
         line = std::strchr(line, '\n') + 1, ++stretches)
        EXPECT_LE(ms, bound_ms) << "CPU time spent waiting at the " << name;
    EXPECT_EQ(stretches, 3) << result.out;
}

} // namespace
