// The tests' one route search (tests/support/routes.h) for the Python tests:
// prints the arrow keys, as X key names on one line, that take a silhouette
// from one position to another touching no landing window but the goal's.
//
//   route_keys FROM_X FROM_Y TO_X TO_Y
#include "platform/key_codes.h"
#include "routes.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const char *key_name(int scan_code) {
    using namespace platform::key_code;
    switch (scan_code) {
    case up:
        return "Up";
    case left:
        return "Left";
    case right:
        return "Right";
    case down:
        return "Down";
    }
    std::abort();
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fputs("usage: route_keys FROM_X FROM_Y TO_X TO_Y\n", stderr);
        return 2;
    }
    const std::vector<int> codes = testing_support::route({std::atoi(argv[1]), std::atoi(argv[2])},
                                                          {std::atoi(argv[3]), std::atoi(argv[4])});
    for (std::size_t i = 1; i < codes.size(); i += 2) // each arrow is 0 and its scan code
        std::printf("%s%s", i > 1 ? " " : "", key_name(codes[i]));
    std::printf("\n");
    return 0;
}
