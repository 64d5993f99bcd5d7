/*
 * Turns pointer events into a pair of axes: a press inside the circle takes hold, drags update the
 * axes through moveHandle(), and release() zeroes them. The hit test and the scaling share a
 * cached centre and pixel radius, which refresh() fills, first from onFirstFrame(). Registration
 * by name spans creation to destruction, so disabling only lets go of the handle.
 */
#include "engine/input/on_screen_joystick.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/log.hpp"
#include "engine/input/ui_event_system.hpp"

namespace rf {

void OnScreenJoystick::describe(FieldVisitor& fields) {
    field(fields, "joystickName", joystickName);
    field(fields, "radius", radius, FieldRule::above(0));
}

void OnScreenJoystick::onCreate() {
    if (auto* events = engine().subsystem<UiEventSystem>()) {
        events->joysticks().add(*this);
        registered_ = true;
    } else {
        log::warn("on-screen joystick ", object().path(), " has no event system to register \"", joystickName,
                  "\" with");
    }
}

void OnScreenJoystick::onDestroy() {
    if (!registered_) return;
    if (auto* events = engine().subsystem<UiEventSystem>()) events->joysticks().remove(*this);
}

void OnScreenJoystick::onFirstFrame() { refresh(); }

void OnScreenJoystick::onDisable() { release(); }

void OnScreenJoystick::recentre() {
    const Vec3 p = transform().position();
    centre_ = {p.x, p.y};
    // held_ is left alone, so a drag later in the same press moves the handle again, measured from
    // the new centre.
    axes_ = {};
}

void OnScreenJoystick::refresh() {
    const Vec3 p = transform().position();
    centre_ = {p.x, p.y};
    radiusPixels_ = radius * std::abs(transform().lossyScale().x);
}

void OnScreenJoystick::enable() { setEnabled(true); }

void OnScreenJoystick::disable() { setEnabled(false); }  // onDisable releases the handle

void OnScreenJoystick::onPointerDown(const PointerEventData& event) {
    // The pixel radius is 0 until refresh() has run, and moveHandle() divides by it.
    if (radiusPixels_ <= 0.0f) return;
    if ((event.position - centre_).lengthSquared() > radiusPixels_ * radiusPixels_) return;
    held_ = true;
    moveHandle(event.position);
}

void OnScreenJoystick::onDrag(const PointerEventData& event) {
    if (held_) moveHandle(event.position);
}

void OnScreenJoystick::onPointerUp(const PointerEventData& /*event*/) { release(); }

void OnScreenJoystick::moveHandle(Vec2 pointer) {
    const Vec2 offset = (pointer - centre_) / radiusPixels_;
    // With a pixel radius of 100, a pointer 50 to the right gives (0.5, 0), and one 150 to the
    // right gives 1.5, cut back to (1, 0).
    axes_ = offset.lengthSquared() > 1.0f ? offset.normalized() : offset;
}

void OnScreenJoystick::release() {
    held_ = false;
    axes_ = {};
}

OnScreenJoystick* findJoystick(Scene& scene, std::string_view name) {
    auto* events = scene.engine().subsystem<UiEventSystem>();
    return events != nullptr ? events->joysticks().find(name) : nullptr;
}

}  // namespace rf
