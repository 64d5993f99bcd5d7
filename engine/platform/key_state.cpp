/*
 * Records key presses and turns the held steering keys into a joystick vector.
 */
#include "engine/platform/key_state.hpp"

#include <cmath>

namespace rf {

void KeyState::press(Key key) {
    if (!held_[index(key)]) pressed_[index(key)] = true;
    held_[index(key)] = true;
}

Vec2 KeyState::steering() const {
    const Vec2 raw{(held(Key::Right) ? 1.0f : 0.0f) - (held(Key::Left) ? 1.0f : 0.0f),
                   (held(Key::Up) ? 1.0f : 0.0f) - (held(Key::Down) ? 1.0f : 0.0f)};
    // Right and Up give (1, 1), squared length 2, scaled to about (0.71, 0.71); opposite keys
    // cancel to 0.
    return raw.lengthSquared() > 1.0f ? raw.normalized() : raw;
}

bool KeyState::anySteering() const {
    return held(Key::Left) || held(Key::Right) || held(Key::Up) || held(Key::Down);
}

}  // namespace rf
