#pragma once
// The property one tween drives on a transform, and the values it runs between.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/tween/tween_space.hpp"

namespace rf {

class Transform;

enum class TweenProperty : std::uint8_t { Position, PositionAxis, Rotation, Scale, ScaleAxis };

struct TweenTrack {
    TweenProperty property = TweenProperty::Position;
    Space space = Space::World;  // position and rotation; scale is always local
    Axis axis = Axis::X;         // one-axis tracks: only this component of the vectors is used
    Vec3 from{};
    Vec3 to{};
    Quat fromRotation{};
    Quat toRotation{};

    // Takes the start value from the transform as it is now.
    void captureStart(const Transform& transform);
    // Sets the value at `share` of the way (the eased progress; may leave 0..1 on overshooting
    // curves). A one-axis track rewrites only its axis, so other code may drive the rest.
    void apply(Transform& transform, float share) const;
    // Sets the end value exactly.
    void applyEnd(Transform& transform) const;
};

}  // namespace rf
