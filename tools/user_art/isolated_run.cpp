/*
 * Forks a child that runs the work and sends its result through one pipe and its standard error
 * through another. The parent drains both while it watches the child's resident memory and the
 * clock, kills it when either goes over, and then collects its exit status. An answer counts only
 * if the child was not killed and exited with 0; otherwise ending_of() turns the status and the
 * error text into a reason for a message.
 */
#include "isolated_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fstream>
#include <new>

namespace user_art {
namespace {

constexpr int exit_out_of_memory = 3;
constexpr int exit_failed = 4;
// What a child says on its standard error is kept to this much, its end.
constexpr std::size_t kept_error_bytes = 4096;

// An end that is not open is -1, which is also how a failed pipe2 shows. Closing resets the end to
// -1, so closing early and again in the destructor does no harm to a descriptor reused meanwhile.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    ~Pipe() {
        close_read();
        close_write();
    }
    void close_read() {
        if (read >= 0)
            close(read);
        read = -1;
    }
    void close_write() {
        if (write >= 0)
            close(write);
        write = -1;
    }
};

// Pages of the process: its address space, or what of it is resident.
std::size_t pages_of(pid_t pid, bool resident) {
    std::ifstream statm("/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/statm");
    std::size_t size = 0, rss = 0;
    statm >> size >> rss;
    return resident ? rss : size;
}

// A pipe may take only part of a long answer at a time, so writing goes on from where it stopped,
// and a signal in between is no failure.
bool write_all(int fd, const std::string &bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Leaves through _exit in every case, so the parent's exit handlers and its buffered output, both
// copied by the fork, are not run or flushed a second time.
[[noreturn]] void be_the_child(const std::function<std::string()> &work, const Limits &limits,
                               int answer, int errors) {
    // A crash ends the child plainly, whatever handler the process set up.
    for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, SIG_DFL);
    const int nothing = open("/dev/null", O_RDWR);
    dup2(nothing, STDIN_FILENO);
    dup2(nothing, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // The child begins with all the parent's mappings, so the allowance goes on top of the present
    // size; as a bare limit it could already be used up.
    const rlim_t address_space = pages_of(0, false) * page + limits.memory_bytes;
    const rlimit memory{address_space, address_space};
    const rlimit no_core{0, 0};
    // With 10 seconds, SIGXCPU comes at 10, which ending_of() reports as too long; the hard limit
    // at 11 ends a child that survives that signal.
    const rlimit processor{rlim_t(limits.seconds), rlim_t(limits.seconds) + 1};
    if (address_space_limited)
        setrlimit(RLIMIT_AS, &memory);
    setrlimit(RLIMIT_CORE, &no_core);
    setrlimit(RLIMIT_CPU, &processor);
    try {
        // Status 0 means that the whole answer was written, not merely that the work returned.
        _exit(write_all(answer, work()) ? 0 : exit_failed);
    } catch (const std::bad_alloc &) {
        _exit(exit_out_of_memory);
    } catch (...) {
        _exit(exit_failed);
    }
}

// The error text is looked at before the status, because a library that aborts when it cannot
// allocate would otherwise be reported by its signal alone.
std::string ending_of(int status, const std::string &errors) {
    // glib's "failed to allocate", Rust's "memory allocation of ... failed"
    if (errors.find("alloc") != std::string::npos && errors.find("fail") != std::string::npos)
        return "ran out of memory";
    if (WIFEXITED(status)) {
        if (WEXITSTATUS(status) == exit_out_of_memory)
            return "ran out of memory";
        // librsvg's panics unwind into the child's catch-all
        if (WEXITSTATUS(status) == exit_failed)
            return "its reader failed";
        return "its reader stopped (status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        if (signal == SIGXCPU)
            return "took too long to read";
        return std::string("its reader failed (") + strsignal(signal) + ")";
    }
    return "its reader failed";
}

} // namespace

Isolated run_isolated(const std::function<std::string()> &work, const Limits &limits) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Measured in the parent before the fork, as the child starts with those pages resident too.
    const std::size_t resident_limit = pages_of(0, true) * page + limits.memory_bytes;
    auto cannot_start = [] {
        return Isolated{false, "", "cannot start its reader (" + std::string(strerror(errno)) + ")",
                        ""};
    };
    Pipe answer, errors;
    if (answer.read < 0 || errors.read < 0)
        return cannot_start();
    const pid_t child = fork();
    if (child < 0)
        return cannot_start();
    if (child == 0)
        be_the_child(work, limits, answer.write, errors.write);
    // The parent has to give up its copies of the write ends: while they were open, reading would
    // never reach the end of the file.
    answer.close_write();
    errors.close_write();

    // Waiting time, unlike the processor limit, also catches a child that sleeps or blocks.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(2 * limits.seconds);
    std::string received, said;
    std::string killed_for;
    pollfd ends[2] = {
        {answer.read, POLLIN, 0},
        {errors.read, POLLIN, 0}
    };
    while (ends[0].fd >= 0 || ends[1].fd >= 0) {
        // Resident memory is looked at as well: the address-space limit does
        // not hold back a sanitizer's heap, reserved up front.
        if (pages_of(child, true) * page > resident_limit)
            killed_for = "ran out of memory";
        else if (std::chrono::steady_clock::now() > deadline)
            killed_for = "took too long to read";
        if (!killed_for.empty()) {
            kill(child, SIGKILL);
            break;
        }
        // Waits 20 milliseconds at most, so the limits above are checked again even while the
        // child writes nothing.
        if (poll(ends, 2, 20) < 0 && errno != EINTR)
            break;
        for (pollfd &end : ends) {
            if (end.fd < 0 || !(end.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[65536];
            const ssize_t got = read(end.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                // poll skips a negative descriptor, so this retires the pipe; the loop ends once
                // both are retired.
                end.fd = -1;
                continue;
            }
            std::string &into = &end == &ends[0] ? received : said;
            into.append(buffer, static_cast<std::size_t>(got));
            // Trimmed from the front after each read: 5000 bytes lose their first 904.
            if (&end == &ends[1] && said.size() > kept_error_bytes)
                said.erase(0, said.size() - kept_error_bytes);
        }
    }
    int status = 0;
    // Reached after a kill as well, so that the child is reaped and no zombie stays behind.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Comes before the status, which after the kill would only tell of SIGKILL and not of the
    // limit that was passed.
    if (!killed_for.empty())
        return {false, "", killed_for, said};
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return {true, std::move(received), "", said};
    return {false, "", ending_of(status, said), said};
}

} // namespace user_art
