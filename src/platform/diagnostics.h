// The program's own lines on standard error, each under the program's name.
#pragma once

#include <cstdarg>
#include <string>

namespace platform {

// "korvalembitrus: " and the formatted line, on standard error: a warning
// that lets the program go on.
void warn(const char *format, ...) __attribute__((format(printf, 1, 2)));
void vwarn(const char *format, va_list values) __attribute__((format(printf, 1, 0)));

// Why graphics could not start, as a warning. Started from a desktop's menu
// nobody reads standard error, so the same words also go to `show`, once one
// is given (the real program gives its backend's message box, which stays
// away when standard error is a terminal).
using StartFailureDisplay = void (*)(const std::string &why);
void show_start_failures_with(StartFailureDisplay show);
void report_start_failure(const std::string &why);

} // namespace platform
