#pragma once
// The shared game scene as a fixture for the level tests, with what they add: fresh platform
// copies, the "drop" trace lines, and cubes by row and column.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_test_scene.hpp"

namespace rf::game {
class PlatformCrumble;
}  // namespace rf::game

namespace rf::test {

// One "drop" trace line.
struct Drop {
    double t = 0.0;
    int zone = 0;
    std::string object;
};

class LevelTestScene : public testing::Test, public GameTestScene {
protected:
    [[nodiscard]] std::vector<Drop> drops();

    // A copy of the platform template under `holder`, set up as the loader would, not yet started.
    game::PlatformCrumble& makePlatform(SceneObject& holder, int zone);
};

// The cube of row `row` and column `column`, both from 1, of a platform copy.
[[nodiscard]] SceneObject& cubeOf(const SceneObject& platform, int row, int column);

}  // namespace rf::test
