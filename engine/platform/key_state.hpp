#pragma once
// The keys the game listens to, read from the keyboard by the window: arrows or WASD steer (onto
// the on-screen joystick), Space or Enter confirm (the panels' buttons), R restarts, Esc or P
// pauses, F11 or Alt+Enter toggle fullscreen. A game controller's left stick steers too.

#include <array>
#include <cstddef>

#include "engine/core/vec2.hpp"

namespace rf {

enum class Key { Left, Right, Up, Down, Confirm, Restart, Pause, Fullscreen };
inline constexpr std::size_t kKeyCount = 8;

class KeyState {
public:
    // Held now.
    [[nodiscard]] bool held(Key key) const { return held_[index(key)]; }
    // Went down during the last pump of events (a key's auto-repeat does not count).
    [[nodiscard]] bool pressed(Key key) const { return pressed_[index(key)]; }
    // The steering keys as joystick axes: x right, y up (forward), each −1, 0 or 1; diagonals are
    // kept inside the unit circle.
    [[nodiscard]] Vec2 steering() const;
    [[nodiscard]] bool anySteering() const;
    // A game controller's left stick: x right, y up, inside the unit circle, 0 inside its dead zone.
    [[nodiscard]] Vec2 stick() const { return stick_; }

    // --- fed by the window ---
    void beginPump() { pressed_.fill(false); }
    void press(Key key);
    void release(Key key) { held_[index(key)] = false; }
    // Focus lost: keys released elsewhere would otherwise stay held.
    void releaseAll() {
        held_.fill(false);
        stick_ = {};
    }
    void setStick(Vec2 stick) { stick_ = stick; }

private:
    static constexpr std::size_t index(Key key) { return static_cast<std::size_t>(key); }

    std::array<bool, kKeyCount> held_{};
    std::array<bool, kKeyCount> pressed_{};
    Vec2 stick_;
};

}  // namespace rf
