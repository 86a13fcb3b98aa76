/*
 * Writes prefixed lines to standard error; a start failure also goes to the display function, if
 * one was registered beforehand.
 */
#include "diagnostics.h"

#include <cstdio>

namespace platform {
namespace {

StartFailureDisplay start_failure_display = nullptr;

} // namespace

void vwarn(const char *format, va_list values) {
    std::fputs("korvalembitrus: ", stderr);
    std::vfprintf(stderr, format, values);
    std::fputc('\n', stderr);
}

void warn(const char *format, ...) {
    va_list values;
    va_start(values, format);
    vwarn(format, values);
    va_end(values);
}

void show_start_failures_with(StartFailureDisplay show) {
    start_failure_display = show;
}

void report_start_failure(const std::string &why) {
    // Passing `why` through %s keeps a percent sign in it from being read as a conversion.
    warn("%s", why.c_str());
    if (start_failure_display)
        start_failure_display(why);
}

} // namespace platform
