/*
 * Takes graphics down in one order of steps shared by both exits.
 */
#include "shutdown.h"

#include "pictures/silhouette_store.h"
#include "platform/graphics.h"

#include <cstdlib>

namespace shell {

void quit_program() {
    normal_end();
    std::exit(1);
}

void normal_end() {
    pictures::release_silhouettes();
    // Clearing needs graphics mode still open.
    platform::clearviewport();
    platform::closegraph();
}

} // namespace shell
