#include "app/pause_panel.hpp"

#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/ui/ui_button.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/flow/settings_panel.hpp"

namespace rf::app {
namespace {

constexpr std::string_view kPanel = "/Canvas/PanelPaused";
constexpr std::string_view kResume = "/Canvas/PanelPaused/ResumeButton";
constexpr std::string_view kSettings = "/Canvas/PanelSettings";

bool within(const SceneObject& object, const SceneObject* panel) {
    for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
        if (o == panel) return true;
    }
    return false;
}

// What a press at `at` would tap while paused: the Resume button, or a button on the pause or
// settings panel, whichever is on top there; null for anything else. Laid out first: no frame
// runs while paused, and a panel may have just opened.
SceneObject* tappable(Engine& engine, Vec2 at) {
    auto* ui = engine.subsystem<UiSystem>();
    if (ui == nullptr) return nullptr;
    ui->layout();
    SceneObject* resume = engine.scene().find(kResume);
    if (const UiRect* top = ui->hitTest(at); top != nullptr && &top->object() == resume) return resume;
    SceneObject* target = ui->eventTargetAt(at);
    if (target == nullptr || target->getComponent<UiButton>() == nullptr) return nullptr;
    const bool onPanels = within(*target, engine.scene().find(kPanel)) ||
                          within(*target, engine.scene().find(kSettings));
    return onPanels ? target : nullptr;
}

// Only a level being played pauses: over the click-to-play, cleared and failed panels their own
// button is the way on. A scene without a game manager (the haptics test scenes) always may.
bool pausable(Engine& engine) {
    SceneObject* scripts = engine.scene().find("/GameScripts");
    const auto* manager = scripts != nullptr ? scripts->getComponent<game::GameManager>() : nullptr;
    return manager == nullptr || !manager->GameOver;
}

game::SettingsPanel* settingsPanel(Engine& engine) {
    SceneObject* scripts = engine.scene().find("/GameScripts");
    return scripts != nullptr ? scripts->getComponent<game::SettingsPanel>() : nullptr;
}

}  // namespace

void PausePanel::pause(Engine& engine) {
    if (paused_ || !pausable(engine)) return;
    paused_ = true;
    pressed_ = {};
    if (SceneObject* panel = engine.scene().find(kPanel)) {
        panel->setActive(true);
        // Laid out now: no frame runs while paused.
        if (auto* ui = engine.subsystem<UiSystem>()) ui->layout();
    }
}

void PausePanel::resume(Engine& engine) {
    if (!paused_) return;
    paused_ = false;
    if (auto* settings = settingsPanel(engine); settings != nullptr && settings->open()) settings->CloseSettings();
    if (SceneObject* panel = engine.scene().find(kPanel)) panel->setActive(false);
}

// Every press and release of the frame in order: a tap within one frame counts too.
bool PausePanel::resumeTapped(Engine& engine, const PointerInput& pointer) {
    bool tapped = false;
    for (const PointerChange& change : pointer.changes()) {
        if (change.isPress()) {
            pressed_ = Ref<SceneObject>(tappable(engine, change.position));
            continue;
        }
        SceneObject* pressed = pressed_.get();
        pressed_ = {};
        if (change.kind == PointerChange::Kind::TouchCanceled || pressed == nullptr ||
            tappable(engine, change.position) != pressed) {
            continue;
        }
        if (pressed == engine.scene().find(kResume)) {
            game::playSound(engine, game::GameSound::ButtonTap);
            tapped = true;
            continue;
        }
        (void)pressed->getComponent<UiButton>()->onClick.invoke();
    }
    return tapped;
}

}  // namespace rf::app
