/*
 * Turns argv into an Options value, driven by one table of options: its rows give getopt its
 * tables, the help text its lines and other code its view of the options. read_command_line
 * derives getopt's tables first and then handles the options one by one. Bad input leaves through
 * bad_usage and a request for help or version through print_and_exit; neither returns, so an
 * Options value reaches the caller only when the whole command line was accepted.
 */
#include "command_line.h"

#include "exit_statuses.h"
#include "version.h"

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace launch {
namespace {

// clang-format off
constexpr OptionHelp options_table[] = {
    {'f',  "fullscreen", nullptr, "start in fullscreen (Alt+Enter switches back and forth)"},
    {'w',  "window",     nullptr, "start in a window"},
    {'s',  "scale",      "N",     "show the screen at N times its size (1 to 8), in whole "
                                  "multiples only, also in fullscreen; auto: as large as the "
                                  "desktop holds, scaled smoothly (the default)"},
    {'d',  "data-dir",   "DIR",   "read the pictures and data files from DIR"},
    {'\0', "no-remember", nullptr, "leave the remembered window settings as they are"},
    {'\0', "hold-to-quit", nullptr, "ESC on the keyboard ends the game only when held for a "
                                    "second, a lock against a stray press (remembered)"},
    {'\0', "no-hold-to-quit", nullptr, "ESC ends the game at once (the default; remembered)"},
    {'\0', "read-aloud",  nullptr, "say what the screen shows through speech-dispatcher, when it "
                                   "is running (remembered)"},
    {'\0', "no-read-aloud", nullptr, "read nothing aloud (the default; remembered)"},
    {'h',  "help",       nullptr, "show the options and exit"},
    {'V',  "version",    nullptr, "show the version and exit"},
};
// clang-format on

constexpr const char *usage_summary = "A picture game for children: steer each animal's silhouette "
                                      "into its own space.\n\n";

// The settings path is spelled out here, while settings_file builds it from ak_program, so the two
// have to be kept in step.
constexpr const char *usage_tail = R"(
Without --data-dir the game reads its files from the working directory when
that holds any of them, otherwise from its installed data directory.

The last fullscreen state, scale, ESC lock and read aloud are remembered in
$XDG_CONFIG_HOME/korvalembitrus/settings.ini (~/.config when unset);
--fullscreen, --window, --scale, --[no-]hold-to-quit and --[no-]read-aloud
change them.

A game controller plays too: the d-pad or the left stick steers, A (the
bottom face button) is Enter, and Start held for a second is ESC.

)";

std::string usage() {
    return std::string("Usage: ") + ak_program + " [OPTION]...\n" + usage_summary +
           platform::help_lines(options_table) + usage_tail + exit_status_help();
}

[[noreturn]] void bad_usage(const std::string &what) {
    std::fprintf(stderr, "%s: %s\n%s", ak_program, what.c_str(), usage().c_str());
    std::exit(2);
}

// What --help and --version print; a full disk or a closed pipe is an error,
// not a quiet success.
[[noreturn]] void print_and_exit(const std::string &text) {
    std::fputs(text.c_str(), stdout);
    // fputs may do no more than fill stdio's buffer, so a failed write can show up first at the
    // flush; ferror adds a failure that an earlier write left behind.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", ak_program,
                     std::strerror(errno));
        std::exit(1);
    }
    std::exit(0);
}

// Gives 0 for "auto" and otherwise a number within the limits. The number must take up the whole
// text: "2" gives 2, while "2x" stops before the end and is refused, as are "0" and "9".
int read_scale(const char *text) {
    if (std::strcmp(text, "auto") == 0)
        return 0;
    int scale = 0;
    const char *end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, scale);
    if (error != std::errc{} || stop != end || *text == '\0' || scale < min_scale ||
        scale > max_scale)
        bad_usage(std::string("invalid value '") + text + "' for --scale (a whole number from " +
                  std::to_string(min_scale) + " to " + std::to_string(max_scale) + ", or auto)");
    return scale;
}

} // namespace

// The span views the table itself, which lives as long as the program, so a caller may keep it.
std::span<const OptionHelp> option_help() {
    return options_table;
}

Options read_command_line(int argc, char **argv) {
    // getopt's tables from ours; an option without a short name is known by
    // a code past every character.
    constexpr int long_only = 256;
    std::vector<option> long_options;
    // The leading colon makes getopt_long return ':' for a missing value, apart from the '?' of an
    // unknown option. With the rows above the string becomes ":fws:d:hV".
    std::string short_options = ":";
    for (const OptionHelp &row : options_table) {
        // A row without a short name gets 256 plus its index: "no-remember" stands at index 4 and
        // has the code 260, from which its row is found again below.
        const int code = row.short_name ? row.short_name : long_only + (&row - options_table);
        long_options.push_back(
            {row.name, row.argument ? required_argument : no_argument, nullptr, code});
        if (row.short_name)
            short_options += std::string(1, row.short_name) + (row.argument ? ":" : "");
    }
    // getopt_long recognises the end of its table by this row of zeros.
    long_options.push_back({nullptr, 0, nullptr, 0});
    Options options;
    opterr = 0; // our own one-line messages
    optind = 1;
    for (;;) {
        // Kept because optind stays put while letters of the same word remain. In "-xf" as the
        // first argument, the unknown x leaves optind at 1 and the word is argv[1]; once a word is
        // finished, optind has moved past it and the word is the one before.
        const int previous = optind;
        const int got =
            getopt_long(argc, argv, short_options.c_str(), long_options.data(), nullptr);
        if (got == -1)
            break;
        // The word that held the option, for the messages.
        const std::string word = argv[optind > previous ? optind - 1 : previous];
        switch (got) {
        case 'f':
            // When --fullscreen and --window are both given, the later one holds.
            options.fullscreen = true;
            break;
        case 'w':
            options.fullscreen = false;
            break;
        case 's':
            // "auto" stores 0, which is not the same as an empty field, so it counts as a choice
            // made on the command line.
            options.scale = read_scale(optarg);
            break;
        case 'd':
            // With an error_code, a path that cannot be examined counts as no directory instead of
            // throwing.
            if (std::error_code error; !std::filesystem::is_directory(optarg, error))
                bad_usage(std::string("no directory '") + optarg + "' for --data-dir");
            options.data_dir = optarg;
            break;
        case 'h':
            print_and_exit(usage());
        case 'V':
            print_and_exit(std::string(ak_program) + " " + ak_version + "\n");
        case ':':
            bad_usage("option '" + word + "' needs a value");
        default:
            // Options without a short name are told apart by name. The last branch takes whatever
            // the others leave, so a new row of this kind needs its own branch before it.
            if (got >= long_only) {
                const std::string_view name = options_table[got - long_only].name;
                if (name == "no-remember")
                    options.remember = false;
                else if (name.ends_with("hold-to-quit"))
                    options.hold_to_quit = name == "hold-to-quit";
                else
                    options.read_aloud = name == "read-aloud";
                continue;
            }
            // getopt takes "--window=1" for an unknown option; say what is wrong with it.
            if (const auto equals = word.find('=');
                word.starts_with("--") && equals != word.npos && equals > 2)
                for (const OptionHelp &known : options_table)
                    if (std::string_view(known.name).starts_with(word.substr(2, equals - 2)))
                        bad_usage("option '--" + std::string(known.name) + "' takes no value");
            // A word such as "--=1" ends here too: the test for equals > 2 keeps its empty name
            // from matching the start of the first option in the table.
            bad_usage("unknown option '" + word + "'");
        }
    }
    // The game takes no operands, so a word left over after the options is an error, also one that
    // follows "--".
    if (optind < argc)
        bad_usage(std::string("unexpected argument '") + argv[optind] + "'");
    return options;
}

} // namespace launch
