#include "tests/game/flow_manager/flow_scene.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/actors/particle_ring_effects.hpp"
#include "game/flow/game_manager.hpp"
#include "game/levels/level_loader.hpp"

namespace rf::test {
namespace {

// A particle system that waits to be played, as the scene's celebration systems do.
ParticleSystem& idleParticles(SceneObject& object) {
    const bool wasActive = object.activeSelf();
    object.setActive(false);
    auto& system = object.addComponent<ParticleSystem>();
    system.settings.playOnAwake = false;
    system.settings.looping = true;
    object.setActive(wasActive);
    return system;
}

SceneObject& hiddenPanel(Scene& scene, std::string name, SceneObject& canvas) {
    SceneObject& panel = scene.createObject(std::move(name), &canvas);
    panel.setActive(false);
    return panel;
}

}  // namespace

FlowScene::FlowScene(FlowSceneOptions options)
    : tweens(engine.addSubsystem<TweenSystem>(engine)),
      scene(engine.scene()),
      scripts(scene.createObject("GameScripts")),
      loader(scripts.addComponent<game::LevelLoader>()),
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
      particlesStartStopChild(
          idleParticles(scene.createObject("Sparks", &particlesStartStop.object()))),
      effects(scene.createObject("ClearEffects").addComponent<FeedbackPlayer>()),
      ringHolder(scene.createObject("Ring")),
      ring(scene.createObject("RingEffects").addComponent<game::ParticleRingEffects>()),
      manager(scripts.addComponent<game::GameManager>()) {
    log::setConsoleLevel(log::Level::Error);
    loaderCalls().clear();
    engine.trace().keepInMemory();

    // Money and progress from an earlier session, which every launch resets.
    store.setInt("money", 7);
    store.setInt("currentLevel2", 4);

    money.setText("money");
    label.setText("label");
    FeedbackEffect flash;
    flash.kind = FeedbackKind::Flash;
    flash.duration = 1.0f;
    effects.effects.push_back(flash);

    SceneObject& burst = scene.createObject("Burst", &scene.templates());
    idleParticles(burst);
    for (int i = 0; i < options.ringAnchors; ++i) {
        scene.createObject("Anchor" + std::to_string(i), &ringHolder);
    }
    ring.goParentHolder = &ringHolder;
    ring.prefabParticle = &burst;

    manager.level = &loader;
    loader.manger = &manager;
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
    manager.ringEffects = &ring;
}

FlowScene::~FlowScene() { engine.shutdown(); }

void FlowScene::frames(int count) {
    for (int i = 0; i < count; ++i) engine.frame(kFrame);
}

void FlowScene::runUntil(double time) {
    while (now() + 1e-9 < time) engine.frame(kFrame);
}

void FlowScene::startPlaying() {
    frames(1);
    manager.PlayClicked();
    runUntil(now() + 0.4);
    ASSERT_FALSE(manager.GameOver) << "play should have begun";
}

std::vector<int> FlowScene::loadedLevels() const {
    std::vector<int> levels;
    for (const LoaderCall& call : loaderCalls()) {
        if (call.what == "LoadLevel") levels.push_back(call.level);
    }
    return levels;
}

int FlowScene::callCount(std::string_view what) const {
    return static_cast<int>(std::count_if(loaderCalls().begin(), loaderCalls().end(),
                                          [what](const LoaderCall& c) { return c.what == what; }));
}

int FlowScene::traceCount(std::string_view type) {
    const std::string needle = "\"type\":\"" + std::string(type) + "\"";
    return static_cast<int>(std::count_if(
        engine.trace().lines().begin(), engine.trace().lines().end(),
        [&needle](const std::string& line) { return line.find(needle) != std::string::npos; }));
}

std::string FlowScene::lastTrace(std::string_view type) {
    const std::string needle = "\"type\":\"" + std::string(type) + "\"";
    const auto& lines = engine.trace().lines();
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line->find(needle) != std::string::npos) return *line;
    }
    return {};
}

float FlowScene::scaleOf(const SceneObject& object) const {
    return object.transform().localScale().x;
}

}  // namespace rf::test
