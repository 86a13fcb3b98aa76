#include "command_line.h"

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#ifndef AK_VERSION
#error "AK_VERSION: the program's version, set by the build"
#endif

namespace launch {
namespace {

constexpr const char *program = "korvalembitrus";

constexpr const char *usage_text = R"(Usage: korvalembitrus [OPTION]...
A picture game for children: steer each animal's silhouette into its own space.

  -f, --fullscreen     start in fullscreen (Alt+Enter switches back and forth)
  -w, --window         start in a window (the default)
  -s, --scale N        show the screen at N times its size, in whole multiples
                       only, also in fullscreen (N from 1 to 8)
  -d, --data-dir DIR   read the pictures and data files from DIR
  -h, --help           show this help and exit
  -V, --version        show the version and exit

Without --data-dir the game reads its files from the working directory when
that holds any of them, otherwise from its installed data directory.

Exit status: 0 after the last page; 1 after ESC, closing the window, Ctrl+C,
a lost display, or a picture too large for the memory; 2 for a bad option; 255
when graphics cannot start (a line on standard error says why).
)";

[[noreturn]] void bad_usage(const std::string &what) {
    std::fprintf(stderr, "%s: %s\n%s", program, what.c_str(), usage_text);
    std::exit(2);
}

int read_scale(const char *text) {
    int scale = 0;
    const char *end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, scale);
    if (error != std::errc{} || stop != end || *text == '\0' || scale < min_scale ||
        scale > max_scale)
        bad_usage(std::string("invalid value '") + text + "' for --scale (a whole number from " +
                  std::to_string(min_scale) + " to " + std::to_string(max_scale) + ")");
    return scale;
}

} // namespace

Options read_command_line(int argc, char **argv) {
    static const option long_options[] = {
        {"fullscreen", no_argument,       nullptr, 'f'},
        {"window",     no_argument,       nullptr, 'w'},
        {"scale",      required_argument, nullptr, 's'},
        {"data-dir",   required_argument, nullptr, 'd'},
        {"help",       no_argument,       nullptr, 'h'},
        {"version",    no_argument,       nullptr, 'V'},
        {nullptr,      0,                 nullptr, 0  },
    };
    Options options;
    opterr = 0; // our own one-line messages
    optind = 1;
    for (;;) {
        const int previous = optind;
        const int got = getopt_long(argc, argv, ":fws:d:hV", long_options, nullptr);
        if (got == -1)
            break;
        // The word that held the option, for the messages.
        const std::string word = argv[optind > previous ? optind - 1 : previous];
        switch (got) {
        case 'f':
            options.window.fullscreen = true;
            break;
        case 'w':
            options.window.fullscreen = false;
            break;
        case 's':
            options.window.scale = read_scale(optarg);
            break;
        case 'd':
            if (std::error_code error; !std::filesystem::is_directory(optarg, error))
                bad_usage(std::string("no directory '") + optarg + "' for --data-dir");
            options.data_dir = optarg;
            break;
        case 'h':
            std::fputs(usage_text, stdout);
            std::exit(0);
        case 'V':
            std::printf("%s %s\n", program, AK_VERSION);
            std::exit(0);
        case ':':
            bad_usage("option '" + word + "' needs a value");
        default:
            // getopt takes "--window=1" for an unknown option; say what is wrong with it.
            if (const auto equals = word.find('=');
                word.starts_with("--") && equals != word.npos && equals > 2)
                for (const option &known : long_options)
                    if (known.name &&
                        std::string_view(known.name).starts_with(word.substr(2, equals - 2)))
                        bad_usage("option '--" + std::string(known.name) + "' takes no value");
            bad_usage("unknown option '" + word + "'");
        }
    }
    if (optind < argc)
        bad_usage(std::string("unexpected argument '") + argv[optind] + "'");
    return options;
}

} // namespace launch
