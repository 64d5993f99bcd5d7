#pragma once
// Tweens of scene object placement: position, rotation and scale moving to a target over a
// duration of game time along an easing curve.
//
// - The start value is read when the tween starts (after its delay, if it has one).
// - Tweens advance in step 7 of the frame, in the order they were started. Two tweens of the same
//   property both run: the later one's value wins while both run, and if both end in the same
//   update the later one's end value stays. Starting a tween never stops another.
// - The first update after starting advances by that frame's whole dt. A zero-length tween sets
//   its end value in the next update: the same frame if started from onFrame or a sequence.
//   Tweens started inside the update (from a completion) begin in the next frame's update.
// - A tween whose object is destroyed ends silently. Tweens keep running on inactive objects.
// - Rotation goes the shortest way. One-axis tweens write only their axis each update, so other
//   code may drive the other axes meanwhile. Scale tweens set local scale.

#include <cstddef>

#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "engine/tween/tween_pool.hpp"
#include "engine/tween/tween_space.hpp"
#include "engine/tween/tween_track.hpp"

namespace rf {

class Engine;
class SceneObject;

class TweenSystem final : public Subsystem {
public:
    static constexpr std::size_t kDefaultCapacity = 64;

    explicit TweenSystem(Engine& engine, std::size_t capacity = kDefaultCapacity);

    Tween move(SceneObject& object, const Vec3& to, float seconds, Space space = Space::World);
    Tween moveAxis(SceneObject& object, Axis axis, float to, float seconds, Space space = Space::World);
    // Euler angles in degrees, applied z, x, y (as Quat::euler).
    Tween rotate(SceneObject& object, const Vec3& eulerTo, float seconds, Space space = Space::World);
    Tween rotate(SceneObject& object, const Quat& to, float seconds, Space space = Space::World);
    // Local scale: every axis to `uniform`, each from its own start value.
    Tween scale(SceneObject& object, float uniform, float seconds);
    Tween scale(SceneObject& object, const Vec3& to, float seconds);
    Tween scaleAxis(SceneObject& object, Axis axis, float to, float seconds);

    // Stops every tween of `object` where it is, without completion.
    void cancel(SceneObject& object);
    [[nodiscard]] bool isTweening(const SceneObject& object) const;
    // Tweens running or waiting out a delay, on objects that still exist.
    [[nodiscard]] std::size_t activeCount() const;

    // Sizes the pools for a scene's busiest moment, so that frames never allocate: tween slots,
    // and the engine's timed sequences.
    void reserve(std::size_t tweens, std::size_t sequences);
    [[nodiscard]] std::size_t capacity() const { return pool_.capacity(); }

    void animate(float dt) override;
    void shutdown() override;

private:
    friend class Tween;
    class UpdateScope;

    Tween start(SceneObject& object, const TweenTrack& track, float seconds);
    void advance(std::uint32_t index, float dt);

    Engine* engine_;
    TweenPool pool_;
    bool updating_ = false;
};

// The engine's tween system; it must have been added.
[[nodiscard]] TweenSystem& tweens(Engine& engine);

}  // namespace rf
