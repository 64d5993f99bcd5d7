#pragma once
// A small game scene for the level tests: the platform template with its 9 × 24 cubes, one empty
// template per placement and baddie type, the six holders, and stand-in-free game scripts (the
// real game manager and farmer, on inactive objects so that only the calls under test reach them).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::game {
class GameManager;
class LevelLoader;
class PlatformCrumble;
class PlayerController;
}  // namespace rf::game

namespace rf::test {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr int kPlatformLayer = 8;
// The walkable collider of a fresh platform: the whole 9 × 24 grid of 2-unit cubes.
inline constexpr Vec3 kWalkableSize{18.0f, 2.0f, 48.0f};

// One "drop" trace line.
struct Drop {
    double t = 0.0;
    int zone = 0;
    std::string object;
};

class LevelTestScene : public testing::Test {
protected:
    LevelTestScene();

    void frames(int count);
    // Runs frames until game time reaches `time` (to the frame).
    void runUntil(double time);
    [[nodiscard]] double now() const { return engine.time().time; }
    [[nodiscard]] std::vector<Drop> drops();
    [[nodiscard]] int traceCount(std::string_view type);

    // A copy of the platform template under `holder`, set up as the loader would, not yet started.
    game::PlatformCrumble& makePlatform(SceneObject& holder, int zone);

    Engine engine;
    Scene& scene;  // with a physics world and the "Platform" layer
    SceneObject& platformTemplate;
    SceneObject& fences;
    game::GameManager& manager;
    game::PlayerController& farmer;
    game::LevelLoader& loader;
    SceneObject& zone1Cubes;
    SceneObject& zone1Items;
    SceneObject& zone2Cubes;
    SceneObject& zone2Items;
    SceneObject& baddies;
};

// The cube of row `row` and column `column`, both from 1, of a platform copy.
[[nodiscard]] SceneObject& cubeOf(const SceneObject& platform, int row, int column);

}  // namespace rf::test
