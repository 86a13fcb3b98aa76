// Running work that a library may take down with it (a panic in librsvg, an
// abort in an image loader, a file that makes a decoder allocate without end)
// in a child process of its own: with its address space, processor time and
// resident memory limited, its output kept off the terminal, and what it
// hands back read through a pipe. Whatever becomes of the child, the caller
// goes on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace user_art {

// AddressSanitizer reserves its heap up front and cannot survive a mapping
// refused: under it only the watch on resident memory limits the child.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool address_space_limited = false;
#elif defined(__has_feature)
inline constexpr bool address_space_limited = !__has_feature(address_sanitizer);
#else
inline constexpr bool address_space_limited = true;
#endif

struct Limits {
    std::size_t memory_bytes; // beyond what the process had when it started the child
    int seconds;              // of processor time, and twice that of waiting
};

struct Isolated {
    bool finished;       // the work returned and all it handed back arrived
    std::string answer;  // what the work returned, when finished
    std::string failure; // otherwise how the child ended, for a message: "ran out of memory"
    std::string said;    // the end of what the child wrote on its standard error
};

// The work runs in the child, with the signals of a crash as the system
// handles them; the std::bad_alloc it throws, or a library's failure to
// allocate, is a failure "ran out of memory".
Isolated run_isolated(const std::function<std::string()> &work, const Limits &limits);

} // namespace user_art
