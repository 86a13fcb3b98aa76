#include "startup.h"

#include "pictures/silhouette_store.h"
#include "platform/console.h"
#include "platform/graphics.h"

#include <cstdlib>

namespace shell {

void graphics_start() {
    int driver = platform::DETECT;
    int mode = 0;
    platform::initgraph(&driver, &mode, "");
    platform::set_close_handler(quit_program);
}

void quit_program() {
    normal_end();
    std::exit(1);
}

void normal_end() {
    pictures::release_silhouettes();
    platform::clearviewport();
    platform::closegraph();
}

} // namespace shell
