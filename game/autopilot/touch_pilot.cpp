#include "game/autopilot/touch_pilot.hpp"

#include "game/autopilot/thumb.hpp"

namespace rf::game::autopilot {
namespace {

// Low in the middle of the screen, clear of every panel's button, and the pull past the
// joystick's rim (150 reference pixels at the 1080-wide reference screen).
constexpr float kPressX = 0.5f;
constexpr float kPressY = 0.256f;
constexpr float kPullOfWidth = 300.0f / 1080.0f;
// Re-aim only for a change of heading larger than this (in pixels at the pull's end).
constexpr float kAimTolerance = 2.0f;

}  // namespace

void TouchPilot::setScreen(int width, int height) {
    press_ = {kPressX * static_cast<float>(width), kPressY * static_cast<float>(height)};
    pull_ = kPullOfWidth * static_cast<float>(width);
}

void TouchPilot::steer(Vec2 direction) {
    const Vec2 unit = (thumb_ != nullptr ? thumb_->aim(direction) : direction).normalized();
    if (unit == Vec2{}) {
        stop();
        return;
    }
    steering_ = true;
    wantedAt_ = press_ + unit * pull_;
}

void TouchPilot::stop() {
    steering_ = false;
    wantedAt_.reset();
}

void TouchPilot::tap(Vec2 pixels) {
    if (down_ || tapPending_) return;
    tapAt_ = pixels;
}

std::vector<TouchEvent> TouchPilot::frameEvents() {
    std::vector<TouchEvent> events;
    if (tapPending_) {
        events.push_back({TouchPhase::Ended, at_});
        tapPending_ = false;
        down_ = false;
        return events;
    }
    if (tapAt_ && !down_) {
        at_ = *tapAt_;
        tapAt_.reset();
        events.push_back({TouchPhase::Began, at_});
        down_ = true;
        tapPending_ = true;
        return events;
    }
    if (!steering_) {
        if (down_) {
            events.push_back({TouchPhase::Ended, at_});
            down_ = false;
        }
        return events;
    }
    if (!down_) {
        // The joystick is placed where the finger lands; the pull comes in the next frame.
        at_ = press_;
        events.push_back({TouchPhase::Began, at_});
        down_ = true;
        return events;
    }
    if (wantedAt_ && distance(*wantedAt_, at_) > kAimTolerance) {
        at_ = *wantedAt_;
        events.push_back({TouchPhase::Moved, at_});
    }
    return events;
}

}  // namespace rf::game::autopilot
