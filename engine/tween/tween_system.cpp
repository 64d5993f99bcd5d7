/*
 * Starts tweens on scene objects and moves them forward on each update. The public starters
 * describe their motion as a track and end in start(), which fills a pool slot and hands back a
 * handle. animate() walks the slots in start order, and advance() takes each through its delay,
 * its curve and its end. Ending a tween only marks its slot; the pool is compacted after the walk,
 * so cancelling from a completion doesn't shift the positions still to be visited.
 */
#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"

namespace rf {
namespace {

// Durations are sums of float frame steps: a 1 s tween at 60 frames per second ends on frame 60,
// as a one-second sequence wait does.
constexpr float kTimeEpsilon = 1e-6f;

}  // namespace

// Marks the start-order walk, and returns ended slots to the pool when it is over (even if a
// completion threw).
class TweenSystem::UpdateScope {
public:
    explicit UpdateScope(TweenSystem& system) : system_(system) {
        // A nested update would compact the pool when its own scope closed, while the outer walk
        // still relies on its positions.
        assert(!system_.updating_ && "tween update re-entered");
        system_.updating_ = true;
    }
    UpdateScope(const UpdateScope&) = delete;
    UpdateScope& operator=(const UpdateScope&) = delete;
    ~UpdateScope() {
        system_.updating_ = false;
        system_.pool_.compact();
    }

private:
    TweenSystem& system_;
};

TweenSystem::TweenSystem(Engine& engine, std::size_t capacity) : engine_(&engine), pool_(capacity) {}

Tween TweenSystem::start(SceneObject& object, const TweenTrack& track, float seconds) {
    // Cancelled slots wait for the next update to be reused; reclaim them before growing.
    if (pool_.full() && !updating_) pool_.compact();
    // acquire() may grow the pool and move the slots, so the reference is taken only afterwards.
    const TweenId id = pool_.acquire();
    TweenSlot& slot = pool_.slot(id.index);
    slot.target = Ref<SceneObject>(object);
    slot.track = track;
    // This value serves a tween without a delay; one with startPending set reads it again in
    // advance(), once the delay is over.
    slot.track.captureStart(object.transform());
    // A negative time becomes 0, and a tween of length 0 ends in its first advance past any delay.
    slot.duration = std::max(seconds, 0.0f);
    return Tween(*this, id);
}

Tween TweenSystem::move(SceneObject& object, const Vec3& to, float seconds, Space space) {
    return start(object, {.property = TweenProperty::Position, .space = space, .to = to}, seconds);
}

Tween TweenSystem::moveAxis(SceneObject& object, Axis axis, float to, float seconds, Space space) {
    // The target's other two components are placeholders: a one-axis track doesn't use them.
    return start(
        object,
        {.property = TweenProperty::PositionAxis, .space = space, .axis = axis, .to = withComponent({}, axis, to)},
        seconds);
}

Tween TweenSystem::rotate(SceneObject& object, const Vec3& eulerTo, float seconds, Space space) {
    return rotate(object, Quat::euler(eulerTo), seconds, space);
}

Tween TweenSystem::rotate(SceneObject& object, const Quat& to, float seconds, Space space) {
    // Normalized here because applyEnd() writes this quaternion as it is.
    const TweenTrack track{.property = TweenProperty::Rotation, .space = space, .toRotation = to.normalized()};
    return start(object, track, seconds);
}

Tween TweenSystem::scale(SceneObject& object, float uniform, float seconds) {
    return scale(object, Vec3{uniform, uniform, uniform}, seconds);
}

Tween TweenSystem::scale(SceneObject& object, const Vec3& to, float seconds) {
    return start(object, {.property = TweenProperty::Scale, .space = Space::Local, .to = to}, seconds);
}

Tween TweenSystem::scaleAxis(SceneObject& object, Axis axis, float to, float seconds) {
    return start(object,
                 {.property = TweenProperty::ScaleAxis,
                  .space = Space::Local,
                  .axis = axis,
                  .to = withComponent({}, axis, to)},
                 seconds);
}

void TweenSystem::cancel(SceneObject& object) {
    // A tween waiting out its delay is Running too, so it is cancelled as well. The order keeps
    // its length during this loop, since an ended slot stays in it until the next compaction.
    for (std::size_t i = 0; i < pool_.startedCount(); ++i) {
        const std::uint32_t index = pool_.startedAt(i);
        const TweenSlot& slot = pool_.slot(index);
        if (slot.state == TweenSlot::State::Running && slot.target == &object) pool_.end(index);
    }
}

bool TweenSystem::isTweening(const SceneObject& object) const {
    for (std::size_t i = 0; i < pool_.startedCount(); ++i) {
        const TweenSlot& slot = pool_.slot(pool_.startedAt(i));
        if (slot.state == TweenSlot::State::Running && slot.target.get() == &object) return true;
    }
    return false;
}

std::size_t TweenSystem::activeCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < pool_.startedCount(); ++i) {
        const TweenSlot& slot = pool_.slot(pool_.startedAt(i));
        // A slot whose object was destroyed stays Running until advance() reaches it, so the
        // target is checked as well.
        if (slot.state == TweenSlot::State::Running && slot.target) ++count;
    }
    return count;
}

void TweenSystem::reserve(std::size_t tweens, std::size_t sequences) {
    pool_.reserve(tweens);
    engine_->sequences().reserve(sequences);
}

void TweenSystem::animate(float dt) {
    const UpdateScope scope(*this);
    // Tweens started by a completion during this walk join the order past `count` and wait for
    // the next update.
    const std::size_t count = pool_.startedCount();
    for (std::size_t i = 0; i < count; ++i) advance(pool_.startedAt(i), dt);
}

void TweenSystem::advance(std::uint32_t index, float dt) {
    TweenSlot& slot = pool_.slot(index);
    // A cancel since the last update, or a completion earlier in this walk, may have ended a slot
    // that is still in the order.
    if (slot.state != TweenSlot::State::Running) return;
    SceneObject* object = slot.target.get();
    if (object == nullptr) {
        // Ending drops the callback, so the completion doesn't run for a destroyed object.
        pool_.end(index);
        return;
    }
    float step = dt;
    // With 0.01 s of delay left and a step of 0.03 s, delayLeft becomes -0.02 and the tween runs
    // its first 0.02 s in this same frame. A remainder within kTimeEpsilon counts as over and
    // gives a step of 0.
    if (slot.delayLeft > 0.0f) {
        slot.delayLeft -= step;
        if (slot.delayLeft > kTimeEpsilon) return;
        step = std::max(-slot.delayLeft, 0.0f);  // the part of this frame past the delay
        slot.delayLeft = 0.0f;
    }
    Transform& transform = object->transform();
    if (slot.startPending) {
        slot.track.captureStart(transform);
        slot.startPending = false;
    }
    slot.elapsed += step;
    // A zero duration fails this test, so the division below never sees it. 0.5 s into a 2 s tween
    // asks the curve for 0.25.
    if (slot.elapsed + kTimeEpsilon < slot.duration) {
        slot.track.apply(transform, rf::ease(slot.curve, slot.elapsed / slot.duration));
        return;
    }
    slot.track.applyEnd(transform);
    // end() drops the slot's callback, so it is moved out first. It runs after the slot has ended:
    // isTweening() no longer counts this tween, and a completion that throws leaves no running
    // slot behind.
    TweenCallback done = std::move(slot.onComplete);
    pool_.end(index);
    // The completion may start tweens and grow the pool: `slot` is not used after this.
    if (done) done();
}

void TweenSystem::shutdown() { pool_.clear(); }

TweenSystem& tweens(Engine& engine) {
    TweenSystem* system = engine.subsystem<TweenSystem>();
    assert(system != nullptr && "engine.addSubsystem<TweenSystem>(engine) first");
    return *system;
}

}  // namespace rf
