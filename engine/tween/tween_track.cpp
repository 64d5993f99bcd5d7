/*
 * Reads and writes the one transform property that a track drives. captureStart() stores the start
 * value, apply() blends from it to the target by the eased share, and applyEnd() writes the target
 * itself. Each blend begins at the stored start and not at the current value, so rounding errors
 * don't add up over the updates.
 */
#include "engine/tween/tween_track.hpp"

#include "engine/core/transform.hpp"

namespace rf {
namespace {

// Not clamped: from 0 to 10, a share of 1.1 gives 11, which lets an overshooting curve pass the
// target.
float lerp(float a, float b, float t) { return a + (b - a) * t; }

Vec3 readPosition(const Transform& t, Space space) {
    return space == Space::World ? t.position() : t.localPosition();
}

// Must use the same space as readPosition(), or the start and the target would be measured in
// different frames.
void writePosition(Transform& t, Space space, const Vec3& p) {
    if (space == Space::World) {
        t.setPosition(p);
    } else {
        t.setLocalPosition(p);
    }
}

Quat readRotation(const Transform& t, Space space) {
    return space == Space::World ? t.rotation() : t.localRotation();
}

void writeRotation(Transform& t, Space space, const Quat& r) {
    if (space == Space::World) {
        t.setRotation(r);
    } else {
        t.setLocalRotation(r);
    }
}

}  // namespace

void TweenTrack::captureStart(const Transform& transform) {
    switch (property) {
        case TweenProperty::Position:
        case TweenProperty::PositionAxis: from = readPosition(transform, space); break;
        case TweenProperty::Rotation: fromRotation = readRotation(transform, space); break;
        case TweenProperty::Scale:
        // Scale is read and written locally whatever `space` says.
        case TweenProperty::ScaleAxis: from = transform.localScale(); break;
    }
}

void TweenTrack::apply(Transform& transform, float share) const {
    switch (property) {
        case TweenProperty::Position: writePosition(transform, space, rf::lerp(from, to, share)); break;
        case TweenProperty::PositionAxis: {
            const float value = lerp(component(from, axis), component(to, axis), share);
            // The current position is read back so that the other two axes keep what other code
            // gave them since the last update. With y going from 2 to 6, a share of 0.25 writes y
            // = 3.
            writePosition(transform, space, withComponent(readPosition(transform, space), axis, value));
            break;
        }
        case TweenProperty::Rotation:
            writeRotation(transform, space, slerp(fromRotation, toRotation, share));
            break;
        case TweenProperty::Scale: transform.setLocalScale(rf::lerp(from, to, share)); break;
        case TweenProperty::ScaleAxis: {
            const float value = lerp(component(from, axis), component(to, axis), share);
            transform.setLocalScale(withComponent(transform.localScale(), axis, value));
            break;
        }
    }
}

void TweenTrack::applyEnd(Transform& transform) const {
    switch (property) {
        // No blend here: in floats a + (b - a) can miss b slightly, and the tween must finish on
        // the target itself.
        case TweenProperty::Position: writePosition(transform, space, to); break;
        case TweenProperty::PositionAxis:
            writePosition(transform, space,
                          withComponent(readPosition(transform, space), axis, component(to, axis)));
            break;
        case TweenProperty::Rotation: writeRotation(transform, space, toRotation); break;
        case TweenProperty::Scale: transform.setLocalScale(to); break;
        case TweenProperty::ScaleAxis:
            transform.setLocalScale(withComponent(transform.localScale(), axis, component(to, axis)));
            break;
    }
}

}  // namespace rf
