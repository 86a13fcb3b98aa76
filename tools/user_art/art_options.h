// korvalembitrus-art's options in one table, from which both its --help and
// its manual page's OPTIONS section are written.
#pragma once

#include "platform/option_help.h"

#include <span>

namespace user_art {

std::span<const platform::OptionHelp> art_options();

} // namespace user_art
