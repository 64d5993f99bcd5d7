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

// Every press and release of the frame in order: a tap within one frame counts too.
bool PausePanel::resumeTapped(Engine& engine, const PointerInput& pointer) {
    bool tapped = false;
    for (const PointerChange& change : pointer.changes()) {
        if (change.isPress()) {
            pressedOnResume_ = onResume(engine, change.position);
            continue;
        }
        if (change.kind != PointerChange::Kind::TouchCanceled && pressedOnResume_ &&
            onResume(engine, change.position)) {
            tapped = true;
        }
        pressedOnResume_ = false;
    }
    return tapped;
}

}  // namespace rf::app
