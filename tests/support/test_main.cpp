// Every test program runs on the headless backend.
#include "platform/backend.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    platform::backend::install();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
