/*
 * Opens graphics with driver detection, then registers quit_program as the close handler.
 */
#include "startup.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "shutdown.h"

namespace shell {

void graphics_start() {
    int driver = platform::DETECT;
    int mode = 0;
    platform::initgraph(&driver, &mode, "");
    platform::set_close_handler(quit_program);
}

} // namespace shell
