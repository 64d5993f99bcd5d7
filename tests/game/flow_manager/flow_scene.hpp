#pragma once
// A game scene for the game manager's tests: "/GameScripts" with the game manager and the
// (stand-in) level loader, the three panels and the debug hand panel, the money and level texts,
// the money backdrop, two particle groups (one with a child system), the clear effects and a
// celebration ring of two anchors. The preference store is a fresh memory store that already holds
// money and progress, so that start-up's reset shows.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/prefs/current_prefs.hpp"
#include "engine/prefs/memory_pref_store.hpp"
#include "tests/game/flow_manager/stand_in_level_loader.hpp"

namespace rf {
class ParticleSystem;
class FeedbackPlayer;
class UiText;
class TweenSystem;
}  // namespace rf

namespace rf::game {
class GameManager;
class LevelLoader;
class ParticleRingEffects;
}  // namespace rf::game

namespace rf::test {

inline constexpr double kFrame = 1.0 / 60.0;

// What a test may leave out of the scene.
struct FlowSceneOptions {
    bool clearedPanel = true;
    int ringAnchors = 2;
};

class FlowScene {
  public:
    explicit FlowScene(FlowSceneOptions options = {});
    FlowScene(const FlowScene&) = delete;
    FlowScene& operator=(const FlowScene&) = delete;
    ~FlowScene();

    void frames(int count);
    // Runs frames until game time has reached `time`.
    void runUntil(double time);
    [[nodiscard]] double now() const { return engine.time().time; }

    // Start-up, then a tap on play and the start sequence through to play.
    void startPlaying();
    // The LoadLevel calls, by level number, in order.
    [[nodiscard]] std::vector<int> loadedLevels() const;
    [[nodiscard]] int callCount(std::string_view what) const;
    [[nodiscard]] int traceCount(std::string_view type);
    // The last trace line of this type; empty when there is none.
    [[nodiscard]] std::string lastTrace(std::string_view type);
    [[nodiscard]] float scaleOf(const SceneObject& object) const;

    MemoryPrefStore store;
    prefs::ScopedPrefStore scopedStore{store};
    Engine engine;
    TweenSystem& tweens;
    Scene& scene;
    SceneObject& scripts;
    game::LevelLoader& loader;
    SceneObject& canvas;
    SceneObject& panelCleared;
    SceneObject& panelFailed;
    SceneObject& panelClickToPlay;
    SceneObject& panelDebugHand;
    UiText& money;
    UiText& label;
    SceneObject& moneyBackdrop;
    ParticleSystem& particlesOnce;
    ParticleSystem& particlesStartStop;
    ParticleSystem& particlesStartStopChild;  // a system below the group's own
    FeedbackPlayer& effects;
    SceneObject& ringHolder;
    game::ParticleRingEffects& ring;
    // Added last, so that the rest of the scene exists when it is created.
    game::GameManager& manager;
};

}  // namespace rf::test
