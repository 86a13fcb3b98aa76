// The program's own lines on standard error, each under the program's name.
#pragma once

#include <cstdarg>

namespace platform {

// "korvalembitrus: " and the formatted line, on standard error: a warning
// that lets the program go on.
void warn(const char *format, ...) __attribute__((format(printf, 1, 2)));
void vwarn(const char *format, va_list values) __attribute__((format(printf, 1, 0)));

} // namespace platform
