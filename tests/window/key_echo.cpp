// Prints every key code that getch delivers from the real window, one per
// line, so the window tests can check the keyboard end to end. Closing the
// window takes the console's close path (exit status 1).
#include "platform/backend.h"
#include "platform/console.h"

#include <cstdio>
#include <string>

int main() {
    platform::backend::install();
    std::string why;
    if (!platform::backend::active().open(why)) {
        std::fprintf(stderr, "key_echo: %s\n", why.c_str());
        return 2;
    }
    for (;;) {
        std::printf("%d\n", platform::getch());
        std::fflush(stdout);
    }
}
