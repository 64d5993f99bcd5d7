#pragma once
// Desktop habits on top of touch, turned into the pointer events a finger would make, so the game
// runs the very code path it runs for touch (and a recording replays them as pointer events):
//
// - Steering (arrow keys, WASD, a controller's stick) presses the pointer on the joystick's rest
//   place and drags it the steering's way, as a thumb would; letting go lifts it. Only during
//   play, and never while the mouse or a finger is down.
// - Confirm (Space, Enter, the controller's A) taps the button of the panel on screen: play,
//   next level or replay. Restart (R, Y) taps replay when the failed panel shows.

#include <functional>

#include "engine/core/vec2.hpp"
#include "engine/platform/window.hpp"

namespace rf {
class Engine;
}

namespace rf::app {

class DesktopControls {
public:
    using Feed = std::function<void(const PointerRecord&)>;
    explicit DesktopControls(Feed feed) : feed_(std::move(feed)) {}

    // Every frame, before it runs. `steering` is inside the unit circle.
    void steer(Engine& engine, Vec2 steering);
    // True when a panel's button was there to tap.
    bool confirm(Engine& engine);
    bool restart(Engine& engine);
    // A pause lets go of the joystick (the window also lifts a real pointer).
    void release();

private:
    void tap(Vec2 at);

    Feed feed_;
    bool steering_ = false;
    Vec2 rest_;
    Vec2 last_;
    float reach_ = 0.0f;  // the joystick's radius in pixels: a full push
};

}  // namespace rf::app
