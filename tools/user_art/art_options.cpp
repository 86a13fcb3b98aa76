/*
 * Keeps the command's options in a constant table and lends it out as a span, which stays valid
 * throughout the run because the table has static storage.
 */
#include "art_options.h"

namespace user_art {
namespace {

// clang-format off
constexpr platform::OptionHelp options_table[] = {
    {'\0', "preview", "FILE",  "also write a PNG contact sheet of the sixteen pictures and "
                               "silhouettes as the game will show them"},
    {'\0', "help",    nullptr, "show the usage and exit"},
    {'\0', "version", nullptr, "show the version and exit"},
};
// clang-format on

} // namespace

std::span<const platform::OptionHelp> art_options() {
    return options_table;
}

} // namespace user_art
