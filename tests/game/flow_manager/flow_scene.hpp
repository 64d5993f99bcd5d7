#pragma once
// The shared game scene played through the game manager: the three panels and the debug hand
// panel, the money and level texts, the money backdrop, two particle groups (one with a child
// system), the clear effects and a celebration ring of two anchors, all wired to the manager, with
// the game scripts active so that start-up runs on the first frame. The real level loader lays the
// levels out; what the manager asked of it shows in the trace and on zone 1's platform. The
// preference store is a fresh memory store that already holds money and progress, so that
// start-up's reset shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/current_prefs.hpp"
#include "engine/prefs/memory_pref_store.hpp"
#include "tests/support/game_test_scene.hpp"

namespace rf {
class ParticleSystem;
class FeedbackPlayer;
class UiText;
class TweenSystem;
}  // namespace rf

namespace rf::game {
class PlatformCrumble;
}  // namespace rf::game

namespace rf::test {

// What a test may leave out of the scene.
struct FlowSceneOptions {
    bool clearedPanel = true;
    int ringAnchors = 2;
};

// Current before the game scene is built and until it is gone.
struct FreshPrefs {
    MemoryPrefStore store;
    prefs::ScopedPrefStore scopedStore{store};
};

// One "level_loaded" trace line.
struct LevelLoad {
    int level = 0;       // the number asked for
    int definition = 0;  // the catalogue entry laid out
    double t = 0.0;
    std::uint64_t frame = 0;
};

class FlowScene : public FreshPrefs, public GameTestScene {
public:
    explicit FlowScene(FlowSceneOptions options = {});

    // Start-up, then a tap on play and the start sequence through to play.
    void startPlaying();
    // Every level the loader laid out, oldest first.
    [[nodiscard]] std::vector<LevelLoad> loads();
    // Their level numbers.
    [[nodiscard]] std::vector<int> loadedLevels();
    // The last trace line of this type; empty when there is none.
    [[nodiscard]] std::string lastTrace(std::string_view type);
    [[nodiscard]] float scaleOf(const SceneObject& object) const;

    // The platform of the last load in zone 1 (its predecessor lingers until the load's frame ends).
    [[nodiscard]] game::PlatformCrumble& zone1Platform() const;
    // Its crumble has been started: a start takes the first-row flag at once.
    [[nodiscard]] bool zone1Crumbling() const;
    // Its walkable collider is still the whole grid. Until the first drop this also says the
    // crumble was started at most once: a second start pulls both sides in at once.
    [[nodiscard]] bool zone1WalkableWhole() const;

    TweenSystem& tweens;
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
};

}  // namespace rf::test
