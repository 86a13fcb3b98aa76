/*
 * Forks a child with its standard output and standard error sent into two pipes, runs the given
 * body there, and gathers both texts and the exit status in the parent. The parent reads until
 * both pipes close and only then waits for the child. Starting another program takes the same
 * path, with a body that replaces the child by it.
 */
#include "child_process.h"

#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Reads both pipes until both are closed, so a chatty child never blocks.
void drain(int out_fd, int err_fd, ChildResult &result) {
    pollfd fds[2] = {
        {out_fd, POLLIN, 0},
        {err_fd, POLLIN, 0}
    };
    std::string *sinks[2] = {&result.out, &result.err};
    int open_pipes = 2;
    while (open_pipes > 0) {
        if (poll(fds, 2, -1) < 0)
            return;
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so the closed pipe no longer wakes the loop.
                fds[i].fd = -1;
                --open_pipes;
            }
        }
    }
}

} // namespace

ChildResult run_in_child(const std::function<void()> &body) {
    int out_pipe[2], err_pipe[2];
    if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0)
        std::abort();
    // Text still buffered here would be copied by fork and written a second time, into the child's
    // pipe.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out_pipe[1], STDOUT_FILENO);
        dup2(err_pipe[1], STDERR_FILENO);
        close(out_pipe[0]);
        close(err_pipe[0]);
        close(out_pipe[1]);
        close(err_pipe[1]);
        body();
        std::exit(0);
    }
    // While the parent held a write end, the pipes would never report their end and drain would
    // not return.
    close(out_pipe[1]);
    close(err_pipe[1]);
    ChildResult result;
    drain(out_pipe[0], err_pipe[0], result);
    int status = 0;
    waitpid(pid, &status, 0);
    result.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

ChildResult run_program(const std::vector<std::string> &argv) {
    std::vector<char *> arguments;
    for (const std::string &argument : argv)
        arguments.push_back(const_cast<char *>(argument.c_str()));
    arguments.push_back(nullptr);
    return run_in_child([&] {
        execv(arguments[0], arguments.data());
        // Reached only if execv failed; leaves without running the exit handlers copied from the
        // parent.
        std::_Exit(127);
    });
}

} // namespace testing_support
