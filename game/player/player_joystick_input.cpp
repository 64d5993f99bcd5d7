// The per-frame step: the pointer drives the on-screen joystick, which is placed where the
// finger first lands.

#include <cassert>

#include "engine/core/engine.hpp"
#include "engine/core/required.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/input/ui_event_system.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {
namespace {

UiEventSystem& eventSystem(Engine& engine) {
    auto* events = engine.subsystem<UiEventSystem>();
    assert(events != nullptr && "the engine needs a user-interface event system");
    return *events;
}

}  // namespace

// The joystick that steers, by its registered name; it reads as let go while there is none.
const OnScreenJoystick* PlayerController::namedJoystick() const { return findJoystick(scene(), kJoystickName); }

void PlayerController::onFrame(float /*dt*/) {
    SceneObject& joystickObject = required(goJoystick);
    auto* joystick = joystickObject.getComponent<OnScreenJoystick>();
    assert(joystick != nullptr && "goJoystick needs an on-screen joystick");

    bool pressed = GetMouseInput();
    if (!pressed) pressed = GetTouchInput();
    if (!pressed || controlsFrozen()) {
        releaseJoystick(*joystick);
    } else {
        pressJoystick(*joystick);
    }
    layFenceCheck();
}

// movingDirection is kept: the next physics step sees the joystick let go and stops anyway.
void PlayerController::releaseJoystick(OnScreenJoystick& joystick) {
    joystick.disable();
    moved = false;
    UiEventSystem& events = eventSystem(engine());
    const PointerEventData event;
    events.send(required(goJoystick), PointerEventType::Up, event);
    events.send(required(goJoystick), PointerEventType::Exit, event);
}

void PlayerController::pressJoystick(OnScreenJoystick& joystick) {
    UiEventSystem& events = eventSystem(engine());
    SceneObject& joystickObject = required(goJoystick);
    PointerEventData event;
    event.position = lastTouch;
    if (moved) {
        // Drags trail the finger by a frame: they carry the previous frame's position.
        events.send(joystickObject, PointerEventType::Drag, event);
    } else {
        joystickObject.transform().setPosition({startTouch.x, startTouch.y, 0.0f});
        moved = true;
        joystick.recentre();
        joystick.refresh();
        joystick.enable();
        events.send(joystickObject, PointerEventType::Enter, event);
        events.send(joystickObject, PointerEventType::Down, event);
    }
    const OnScreenJoystick* steering = namedJoystick();
    movingDirection.x = (steering ? steering->horizontalAxis() : 0.0f) / moveDampening;
    movingDirection.z = (steering ? steering->verticalAxis() : 0.0f) / moveDampening;
}

}  // namespace rf::game
