#include "app/pause_panel.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/ui/ui_rect.hpp"
#include "engine/ui/ui_system.hpp"

namespace rf::app {
namespace {

constexpr const char* kPanel = "/Canvas/PanelPaused";
constexpr const char* kResume = "/Canvas/PanelPaused/ResumeButton";

bool onResume(Engine& engine, Vec2 at) {
    SceneObject* button = engine.scene().find(kResume);
    const auto* rect = button != nullptr ? button->getComponent<UiRect>() : nullptr;
    return rect != nullptr && rect->containsScreenPoint(at);
}

}  // namespace

void PausePanel::pause(Engine& engine) {
    if (paused_) return;
    paused_ = true;
    pressedOnResume_ = false;
    if (SceneObject* panel = engine.scene().find(kPanel)) {
        panel->setActive(true);
        // Laid out now: no frame runs while paused.
        if (auto* ui = engine.subsystem<UiSystem>()) ui->layout();
    }
}

void PausePanel::resume(Engine& engine) {
    if (!paused_) return;
    paused_ = false;
    if (SceneObject* panel = engine.scene().find(kPanel)) panel->setActive(false);
}

bool PausePanel::resumeTapped(Engine& engine, const PointerInput& pointer) {
    bool down = pointer.mouseButtonDown();
    bool up = pointer.mouseButtonUp();
    Vec2 at = pointer.mousePosition();
    if (!down && !up && pointer.touchCount() > 0) {
        const Touch& touch = pointer.touch();
        down = touch.phase == TouchPhase::Began;
        up = touch.phase == TouchPhase::Ended;
        at = touch.position;
    }
    if (down) pressedOnResume_ = onResume(engine, at);
    if (!up) return false;
    const bool tapped = pressedOnResume_ && onResume(engine, at);
    pressedOnResume_ = false;
    return tapped;
}

}  // namespace rf::app
