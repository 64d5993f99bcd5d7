/*
 * Builds the scene that the game manager tests share and gives them the means to drive and observe
 * it. The constructor creates the objects, puts old progress in the store, points the manager at
 * its parts and activates the scripts last. A test then moves time on, often through startPlaying,
 * and reads the outcome. What was loaded is rebuilt from the trace, while the crumble's state is
 * read from the platform in zone 1.
 */
#include "tests/game/flow_manager/flow_scene.hpp"

#include <gtest/gtest.h>

#include "engine/fx/feedback_player.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/actors/particle_ring_effects.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/platform_crumble.hpp"

namespace rf::test {
namespace {

// A particle system that waits to be played, as the scene's celebration systems do.
ParticleSystem& idleParticles(SceneObject& object) {
    // The object is inactive while the system is added, so playOnAwake is already false when the
    // object's former state is put back.
    const bool wasActive = object.activeSelf();
    object.setActive(false);
    auto& system = object.addComponent<ParticleSystem>();
    system.settings.playOnAwake = false;
    system.settings.looping = true;
    object.setActive(wasActive);
    return system;
}

// Panels begin hidden, so one that a test finds active must have been shown since.
SceneObject& hiddenPanel(Scene& scene, std::string name, SceneObject& canvas) {
    SceneObject& panel = scene.createObject(std::move(name), &canvas);
    panel.setActive(false);
    return panel;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here: the
// canvas has to precede the panels and texts, and the start-stop group its child. The base classes
// come earlier still, which is why the engine and scene can be used.
FlowScene::FlowScene(FlowSceneOptions options)
    : tweens(engine.addSubsystem<TweenSystem>(engine)),
      canvas(scene.createObject("Canvas")),
      panelCleared(hiddenPanel(scene, "PanelCleared", canvas)),
      panelFailed(hiddenPanel(scene, "PanelFailed", canvas)),
      panelClickToPlay(hiddenPanel(scene, "PanelClickToPlay", canvas)),
      panelDebugHand(hiddenPanel(scene, "PanelDebugHand", canvas)),
      money(scene.createObject("Money", &canvas).addComponent<UiText>()),
      label(scene.createObject("Level", &canvas).addComponent<UiText>()),
      moneyBackdrop(scene.createObject("MoneyBackdrop", &canvas)),
      particlesOnce(idleParticles(scene.createObject("ParticlesOnce"))),
      particlesStartStop(idleParticles(scene.createObject("ParticlesStartStop"))),
      particlesStartStopChild(idleParticles(scene.createObject("Sparks", &particlesStartStop.object()))),
      effects(scene.createObject("ClearEffects").addComponent<FeedbackPlayer>()) {
    // Money and progress from an earlier session, which every launch resets.
    store.setInt("money", 7);
    store.setInt("currentLevel2", 4);

    money.setText("money");
    label.setText("label");
    FeedbackEffect flash;
    flash.kind = FeedbackKind::Flash;
    flash.duration = 1.0f;
    effects.effects.push_back(flash);

    idleParticles(*ring.prefabParticle);
    for (int i = 0; i < options.ringAnchors; ++i) {
        scene.createObject("Anchor" + std::to_string(i), &ring.object());
    }

    // Without the option the panel object still exists but the manager is not given it, so a test
    // can check that it stays hidden.
    if (options.clearedPanel) manager.panelCleared = &panelCleared;
    manager.panelFailed = &panelFailed;
    manager.panelClickToPlay = &panelClickToPlay;
    manager.panelDebugHand = &panelDebugHand;
    manager.tmpMoney = &money;
    manager.goParticlesOnce = &particlesOnce.object();
    manager.goParticlesStartStop = &particlesStartStop.object();
    manager.effectsLevelClear = &effects;
    manager.tmpCurLevel = &label;
    manager.goLevelMoneyBackground = &moneyBackdrop;
    // Activated last, so that start-up on the first frame finds the pointers above already set.
    scripts.setActive(true);
}

void FlowScene::startPlaying() {
    // The first frame runs start-up, which must come before the tap. The 0.4 s is the length of
    // the start sequence.
    frames(1);
    manager.PlayClicked();
    runUntil(now() + 0.4);
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_FALSE(manager.GameOver) << "play should have begun";
}

std::vector<LevelLoad> FlowScene::loads() {
    std::vector<LevelLoad> found;
    for (const std::string& line : traced("level_loaded")) {
        found.push_back({static_cast<int>(numberIn(line, "level")), static_cast<int>(numberIn(line, "definition")),
                         numberIn(line, "t"), static_cast<std::uint64_t>(numberIn(line, "frame"))});
    }
    return found;
}

std::vector<int> FlowScene::loadedLevels() {
    std::vector<int> levels;
    for (const LevelLoad& load : loads()) levels.push_back(load.level);
    return levels;
}

std::string FlowScene::lastTrace(std::string_view type) {
    const std::vector<std::string> lines = traced(type);
    return lines.empty() ? std::string{} : lines.back();
}

// One axis stands for all three, which holds for uniform scaling.
float FlowScene::scaleOf(const SceneObject& object) const { return object.transform().localScale().x; }

game::PlatformCrumble& FlowScene::zone1Platform() const {
    EXPECT_GT(zone1Cubes.childCount(), 0u) << "zone 1 holds no platform";
    // The newest platform is the last child.
    return *zone1Cubes.child(zone1Cubes.childCount() - 1).getComponent<game::PlatformCrumble>();
}

bool FlowScene::zone1Crumbling() const { return !zone1Platform().firstRow; }

bool FlowScene::zone1WalkableWhole() const {
    return zone1Platform().goPlatform->getComponent<BoxCollider>()->size() == kWalkableSize;
}

}  // namespace rf::test
