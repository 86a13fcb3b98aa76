#include "diagnostics.h"

#include <cstdio>

namespace platform {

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

} // namespace platform
