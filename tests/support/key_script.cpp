#include "key_script.h"

#include "backends/headless/headless_backend.h"
#include "platform/key_queue.h"

namespace testing_support {

KeyScript::KeyScript() {
    platform::headless::set_key_source([this] { next_wait(); });
}

KeyScript::~KeyScript() {
    platform::headless::set_key_source(nullptr);
}

KeyScript &KeyScript::keys(std::vector<int> codes) {
    steps_.emplace_back(std::move(pending_checks_), std::move(codes));
    pending_checks_.clear();
    return *this;
}

KeyScript &KeyScript::check(std::function<void()> at_wait) {
    pending_checks_.push_back(std::move(at_wait));
    return *this;
}

// Checks left after the last keys run at the wait that follows them; then
// the script has nothing more to give and the run ends.
void KeyScript::next_wait() {
    if (steps_.empty()) {
        for (auto &at_wait : pending_checks_)
            at_wait();
        pending_checks_.clear();
        return;
    }
    auto [checks, codes] = std::move(steps_.front());
    steps_.pop_front();
    for (auto &at_wait : checks)
        at_wait();
    for (int code : codes)
        platform::queue_key(code);
}

} // namespace testing_support
