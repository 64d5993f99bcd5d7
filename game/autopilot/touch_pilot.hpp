#pragma once
// The bot's finger. It steers as a player's thumb does: pressed on an empty part of the screen
// (the on-screen joystick appears where the finger lands) and pulled towards the way to walk,
// past the joystick's rim so that the farmer walks at full speed; lifted to stop. It taps buttons
// with a press in one frame and the release in the next.

#include <optional>
#include <vector>

#include "engine/core/vec2.hpp"
#include "engine/input/pointer_input.hpp"

namespace rf::game::autopilot {

class Thumb;

// What the finger does, as the game's pointer input takes a touch: Began, Moved or Ended.
struct TouchEvent {
    TouchPhase phase = TouchPhase::Moved;
    Vec2 position;  // screen pixels, origin bottom left
};

class TouchPilot {
public:
    void setScreen(int width, int height);
    // A person's thumb, which wavers off the heading asked for; none steers exactly.
    void setThumb(Thumb* thumb) { thumb_ = thumb; }

    // Walk along `direction` on the ground (x to the screen's right, z up the screen).
    void steer(Vec2 direction);
    // Stand still.
    void stop();
    // Tap the screen at `pixels` (when the finger is free).
    void tap(Vec2 pixels);
    [[nodiscard]] bool touching() const { return down_; }

    // The finger's events before the coming frame.
    [[nodiscard]] std::vector<TouchEvent> frameEvents();

private:
    Vec2 press_{540.0f, 600.0f};
    float pull_ = 300.0f;
    bool down_ = false;
    bool steering_ = false;
    Vec2 at_;
    std::optional<Vec2> wantedAt_;  // where steering wants the finger, or none to lift it
    std::optional<Vec2> tapAt_;
    bool tapPending_ = false;  // pressed for a tap; lift it next frame
    Thumb* thumb_ = nullptr;
};

}  // namespace rf::game::autopilot
