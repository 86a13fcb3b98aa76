/*
 * Warns first, then calls closegraph, which returns at once if graphics never started, and exits
 * with status 1.
 */
#include "fatal_exit.h"

#include "graphics.h"
#include "platform/diagnostics.h"

#include <cstdarg>
#include <cstdlib>

namespace platform {

void fatal_exit(const char *format, ...) {
    va_list values;
    va_start(values, format);
    platform::vwarn(format, values);
    va_end(values);
    closegraph();
    std::exit(1);
}

} // namespace platform
