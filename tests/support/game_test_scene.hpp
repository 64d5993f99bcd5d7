#pragma once
// A game scene the game's tests share, built with the real components: a physics world with the
// "Platform" layer, the platform template with its 9 × 24 cubes, one empty template per placement
// and baddie type, the six level holders (each zone already holding its platform), the farmer,
// and "/GameScripts" with the game manager, the level loader and the celebration ring wired
// together. The game scripts and the farmer start inactive, so that only the calls under test
// reach them; a test of the game's own flow adds what else it needs, then activates the scripts.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"

namespace rf::game {
class GameManager;
class LevelLoader;
class ParticleRingEffects;
class PlayerController;
}  // namespace rf::game

namespace rf::test {

inline constexpr double kFrame = 1.0 / 60.0;
inline constexpr int kPlatformLayer = 8;
// The walkable collider of a fresh platform: the whole 9 × 24 grid of 2-unit cubes.
inline constexpr Vec3 kWalkableSize{18.0f, 2.0f, 48.0f};

class GameTestScene {
public:
    GameTestScene();
    GameTestScene(const GameTestScene&) = delete;
    GameTestScene& operator=(const GameTestScene&) = delete;
    ~GameTestScene() = default;

    void frames(int count);
    // Runs frames until game time reaches `time` (to the frame).
    void runUntil(double time);
    [[nodiscard]] double now() const { return engine.time().time; }
    // The trace lines of this type, oldest first.
    [[nodiscard]] std::vector<std::string> traced(std::string_view type);
    [[nodiscard]] int traceCount(std::string_view type);

    Engine engine;
    Scene& scene;
    SceneObject& platformTemplate;
    SceneObject& fences;
    SceneObject& scripts;
    game::GameManager& manager;
    game::ParticleRingEffects& ring;  // its object holds the anchors, none yet
    game::PlayerController& farmer;
    game::LevelLoader& loader;
    SceneObject& zone1Cubes;
    SceneObject& zone1Items;
    SceneObject& zone2Cubes;
    SceneObject& zone2Items;
    SceneObject& baddies;
};

// The number after `"key":` in a trace line; -1 when the line has no such key.
[[nodiscard]] double numberIn(const std::string& line, std::string_view key);
// The text after `"key":"` in a trace line; empty when the line has no such key.
[[nodiscard]] std::string textIn(const std::string& line, std::string_view key);

}  // namespace rf::test
