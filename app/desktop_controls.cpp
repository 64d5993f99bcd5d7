#include "app/desktop_controls.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "engine/ui/ui_rect.hpp"
#include "game/flow/game_manager.hpp"

namespace rf::app {
namespace {

using Kind = PointerRecord::Kind;

// Below this change of direction the drag is not worth an event.
constexpr float kSteeringChange = 0.02f;

// The panels' buttons, the top-most first.
constexpr std::array<std::string_view, 3> kConfirmButtons{
    "/Canvas/PanelFailed/ReplayButton",
    "/Canvas/PanelCleared/NextLevelButton",
    "/Canvas/PanelClickToPlay",
};

bool playing(Engine& engine) {
    SceneObject* scripts = engine.scene().find("/GameScripts");
    const auto* manager = scripts != nullptr ? scripts->getComponent<game::GameManager>() : nullptr;
    return manager != nullptr && !manager->GameOver && !manager->FreezeControls;
}

// Whether the button and its panels stand still at full size. A key taps by a press and a release
// a frame apart; while a panel still grows into view the button moves between the two and the tap
// would miss on slow frames, so keys wait until it has settled.
bool settled(Engine& engine, const SceneObject& button) {
    const auto* tweens = engine.subsystem<TweenSystem>();
    for (const SceneObject* o = &button; o != nullptr && o->getComponent<UiCanvas>() == nullptr; o = o->parent()) {
        if (tweens != nullptr && tweens->isTweening(*o)) return false;
        const Vec3 s = o->transform().localScale();
        if (std::abs(s.x - 1.0f) > 1e-3f || std::abs(s.y - 1.0f) > 1e-3f) return false;
    }
    return true;
}

// The centre of a shown, settled button, in screen pixels.
std::optional<Vec2> shownButton(Engine& engine, std::string_view path) {
    SceneObject* button = engine.scene().find(path);
    if (button == nullptr || !button->activeInHierarchy() || !settled(engine, *button)) return std::nullopt;
    const auto* rect = button->getComponent<UiRect>();
    if (rect == nullptr) return std::nullopt;
    const ScreenRect r = rect->screenRect();
    return Vec2{(r.min.x + r.max.x) * 0.5f, (r.min.y + r.max.y) * 0.5f};
}

}  // namespace

void DesktopControls::steer(Engine& engine, Vec2 steering) {
    const auto* pointer = engine.subsystem<PointerInput>();
    const bool wanted = steering.lengthSquared() > 0.0f && playing(engine);
    if (!wanted) {
        if (steering_) release();
        return;
    }
    if (!steering_) {
        // A real press owns the joystick meanwhile.
        if (pointer == nullptr || pointer->mouseButton() || pointer->touchCount() > 0) return;
        const OnScreenJoystick* joystick = findJoystick(engine.scene(), "Player");
        SceneObject* object = engine.scene().find("/Canvas/Joystick");
        const auto* rect = object != nullptr ? object->getComponent<UiRect>() : nullptr;
        const ScreenInfo& screen = pointer->screen();
        rest_ = rect != nullptr
                    ? rect->screenPosition()
                    : Vec2{static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.2f};
        reach_ = joystick != nullptr && joystick->radiusPixels() > 0.0f
                     ? joystick->radiusPixels()
                     : static_cast<float>(screen.height) * 0.064f;
        feed_({Kind::MouseDown, TouchPhase::Began, rest_});
        steering_ = true;
        last_ = {};
    }
    if ((steering - last_).lengthSquared() > kSteeringChange * kSteeringChange) {
        last_ = steering;
        feed_({Kind::MouseMove, TouchPhase::Moved, rest_ + steering * reach_});
    }
}

void DesktopControls::release() {
    if (!steering_) return;
    steering_ = false;
    feed_({Kind::MouseUp, TouchPhase::Ended, rest_ + last_ * reach_});
}

bool DesktopControls::confirm(Engine& engine) {
    for (std::string_view path : kConfirmButtons) {
        if (const auto centre = shownButton(engine, path)) {
            tap(*centre);
            return true;
        }
    }
    return false;
}

bool DesktopControls::restart(Engine& engine) {
    const auto centre = shownButton(engine, kConfirmButtons[0]);
    if (centre) tap(*centre);
    return centre.has_value();
}

void DesktopControls::tap(Vec2 at) {
    release();
    feed_({Kind::MouseDown, TouchPhase::Began, at});
    feed_({Kind::MouseUp, TouchPhase::Ended, at});
}

}  // namespace rf::app
