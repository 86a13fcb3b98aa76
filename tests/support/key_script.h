// A keyboard script for the headless backend: keys to press, with checks of
// the screen in between that run when the program next waits for a key.
#pragma once

#include <deque>
#include <functional>
#include <vector>

namespace testing_support {

class KeyScript {
  public:
    // Installs the script as the headless key source.
    KeyScript();
    ~KeyScript();
    KeyScript(const KeyScript &) = delete;
    KeyScript &operator=(const KeyScript &) = delete;

    // Keys pressed together at one wait: all are queued at once.
    KeyScript &keys(std::vector<int> codes);
    // Runs at the wait where the program asks for the keys that follow.
    KeyScript &check(std::function<void()> at_wait);

  private:
    void next_wait();
    std::deque<std::pair<std::vector<std::function<void()>>, std::vector<int>>> steps_;
    std::vector<std::function<void()>> pending_checks_;
};

} // namespace testing_support
