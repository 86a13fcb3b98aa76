// A failed start in a message box: from a desktop's menu the line on standard
// error goes nowhere, and the game would just not open. Started from a
// terminal, the line there is enough.
#include "backends/start_services.h"
#include "video_start.h"

#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::backend {
namespace {

// SDL's box shows each line at its full length: the words in lines that
// a screen holds.
std::string in_lines(const std::string &text) {
    constexpr std::size_t width = 72;
    std::string lines;
    std::size_t line_start = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t word_end = text.find(' ', at);
        if (word_end == std::string::npos)
            word_end = text.size();
        if (at > line_start && word_end - line_start > width) {
            lines.back() = '\n';
            line_start = at;
        }
        lines.append(text, at, word_end - at);
        if (word_end < text.size())
            lines += ' ';
        at = word_end + 1;
    }
    return lines;
}

// The failed start's status, which the box's close also ends with.
[[noreturn]] void end_failed_start(int) {
    _exit(255);
}

// SDL shows its box from a child process of ours: the box goes when we do.
void box_process_ends_with_its_parent() {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
}

// SDL waits for the box, its quit for SIGINT and SIGTERM unseen: at the box
// they end the failed start at once. A signal the starting shell ignored
// stays ignored.
void end_at_signals() {
    for (const int number : {SIGINT, SIGTERM}) {
        struct sigaction now {};
        sigaction(number, nullptr, &now);
        if (now.sa_handler == SIG_IGN)
            continue;
        struct sigaction ending {};
        ending.sa_handler = end_failed_start;
        sigemptyset(&ending.sa_mask);
        sigaction(number, &ending, nullptr);
    }
    pthread_atfork(nullptr, nullptr, box_process_ends_with_its_parent);
}

} // namespace

void show_start_failure(const std::string &why) {
    if (isatty(STDERR_FILENO))
        return;
    // SDL shows message boxes on X and Wayland displays only; without one
    // the line on standard error is all.
    const bool named = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    std::string unreachable;
    if (!named || sdl_video::display_unreachable() || !sdl_video::start(unreachable))
        return;
    end_at_signals();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Animal Korvalembitrus", in_lines(why).c_str(),
                             nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace platform::backend
