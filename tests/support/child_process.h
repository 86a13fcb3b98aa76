// Runs a piece of the program in a forked child, so that tests can watch it
// end the process and read what it wrote.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
    int exit_status = -1; // the status passed to exit, or -1 if killed by a signal
    std::string out;      // standard output
    std::string err;      // standard error
};

// The child runs body and then exits with status 0 if body returns.
ChildResult run_in_child(const std::function<void()> &body);

// Runs a program with exactly these arguments (argv[0] is its path), without
// a shell; status 127 when it cannot be started.
ChildResult run_program(const std::vector<std::string> &argv);

} // namespace testing_support
