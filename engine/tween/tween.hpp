#pragma once
// A handle to one started tween, for setting its curve, delay and completion right after starting:
//
//   tweens(engine()).move(object(), target, 0.4f)
//       .ease(Ease::OutBounce)
//       .onComplete([this] { land(); });
//
// The handle is a slot index and generation: once the tween has finished or was cancelled (and
// even after its slot runs another tween) every call on the handle does nothing.

#include "engine/tween/ease.hpp"
#include "engine/tween/tween_callback.hpp"
#include "engine/tween/tween_pool.hpp"

namespace rf {

class TweenSystem;

class Tween {
public:
    Tween() = default;

    Tween& ease(Ease curve);
    // Holds the tween for `seconds` of game time first; its start value is read when the wait
    // ends, so whatever moved the object meanwhile is where it starts from.
    Tween& delay(float seconds);
    // Runs in the tween update that set the end value; not after a cancel or the object's
    // destruction. Starting or cancelling tweens from it is fine.
    Tween& onComplete(TweenCallback callback);

    // Stops the tween where it is, without completion.
    void cancel();
    // Running or waiting out its delay.
    [[nodiscard]] bool active() const;

private:
    friend class TweenSystem;
    Tween(TweenSystem& system, TweenId id) : system_(&system), id_(id) {}
    [[nodiscard]] TweenSlot* slot() const;

    TweenSystem* system_ = nullptr;
    TweenId id_{};
};

}  // namespace rf
