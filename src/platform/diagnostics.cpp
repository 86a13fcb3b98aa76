#include "diagnostics.h"

#include "graphics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

void vwarn(const char *format, va_list values) {
    std::fputs("korvalembitrus: ", stderr);
    std::vfprintf(stderr, format, values);
    std::fputc('\n', stderr);
}

} // namespace

void warn(const char *format, ...) {
    va_list values;
    va_start(values, format);
    vwarn(format, values);
    va_end(values);
}

void fatal_exit(const char *format, ...) {
    va_list values;
    va_start(values, format);
    vwarn(format, values);
    va_end(values);
    closegraph();
    std::exit(1);
}

} // namespace platform
