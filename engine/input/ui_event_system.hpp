#pragma once
// The user-interface event system: sends pointer events to scene objects. Code that drives a
// control by hand (the farmer's controller drives the on-screen joystick) builds a
// PointerEventData and sends it here; engine/ui's UiSystem extends this class with hit-testing of
// the real pointer. Either one, added to the engine, is "the current event system":
//
//   auto* events = engine.subsystem<UiEventSystem>();
//   PointerEventData event;
//   event.position = lastTouch;
//   events->send(*goJoystick, PointerEventType::Drag, event);
//
// It also keeps the on-screen joysticks by their registered names.

#include "engine/core/subsystem.hpp"
#include "engine/input/joystick_registry.hpp"
#include "engine/input/pointer_event.hpp"

namespace rf {

class SceneObject;

class UiEventSystem : public Subsystem {
public:
    // Calls the matching hook of every enabled PointerHandler component on `target` (not on its
    // children or parents), in component order; nothing when `target` is inactive. Returns how
    // many handlers were called.
    int send(SceneObject& target, PointerEventType type, const PointerEventData& event);
    // Whether `object` has an enabled PointerHandler component and is active.
    [[nodiscard]] static bool hasHandler(const SceneObject& object);

    [[nodiscard]] JoystickRegistry& joysticks() { return joysticks_; }
    [[nodiscard]] const JoystickRegistry& joysticks() const { return joysticks_; }

private:
    JoystickRegistry joysticks_;
};

}  // namespace rf
