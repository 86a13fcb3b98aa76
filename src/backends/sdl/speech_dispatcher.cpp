#include "speech_dispatcher.h"

#include "platform/diagnostics.h"
#include "platform/read_aloud.h"

#include <libspeechd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace platform::speech_dispatcher {
namespace {

SPDConnection *connection = nullptr;
std::thread speaking;
std::mutex lock;
std::condition_variable changed;
std::optional<read_aloud::Saying> next; // the newest saying not yet handed on
bool stopping = false;

// Called on the game's thread: the newest saying replaces one not yet said.
void hand_on(const read_aloud::Saying &saying) {
    {
        const std::lock_guard held(lock);
        next = saying;
    }
    changed.notify_one();
}

// The speech thread: each saying, after its delay unless a newer one came.
void speak_until_stopped() {
    std::unique_lock held(lock);
    for (;;) {
        changed.wait(held, [] { return stopping || next; });
        if (stopping)
            return;
        read_aloud::Saying saying = std::move(*next);
        next.reset();
        if (saying.after_ms > 0 &&
            changed.wait_for(held, std::chrono::milliseconds(saying.after_ms),
                             [] { return stopping || next; }))
            continue; // a newer saying (or the end) came first
        held.unlock();
        if (saying.cut_off)
            spd_cancel(connection);
        if (!saying.text.empty())
            spd_say(connection, SPD_MESSAGE, saying.text.c_str());
        held.lock();
    }
}

} // namespace

void start() {
    if (connection)
        return;
    char *error = nullptr;
    connection =
        spd_open2("korvalembitrus", "read-aloud", nullptr, SPD_MODE_THREADED, nullptr, 0, &error);
    if (!connection) {
        const std::string why = error ? error : "no answer";
        warn("read aloud is off: speech-dispatcher is not running (%s)",
             why.substr(0, why.find('\n')).c_str());
        std::free(error);
        return;
    }
    stopping = false;
    speaking = std::thread(speak_until_stopped);
    read_aloud::set_speaker(hand_on);
}

void stop() {
    if (!connection)
        return;
    read_aloud::set_speaker(nullptr);
    {
        const std::lock_guard held(lock);
        stopping = true;
    }
    changed.notify_one();
    speaking.join();
    spd_close(connection);
    connection = nullptr;
}

} // namespace platform::speech_dispatcher
