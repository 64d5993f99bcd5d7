#include <gtest/gtest.h>

#include "engine/core/log.hpp"

int main(int argc, char** argv) {
    // Expected warnings (corrupt files and the like) would drown the test output.
    rf::log::setConsoleLevel(rf::log::Level::Error);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
