#pragma once
// The push of an explosion on one body, given the point of the body nearest to the centre.

#include <optional>

#include "engine/core/math.hpp"

namespace rf::physics_detail {

struct Push {
    Vec3 force{};
    Vec3 point{};
};

// Nothing when the radius is above 0 and the point lies beyond it; else strength × (1 − distance ÷
// radius) (the full strength for radius 0) from centre − (0, upwardsModifier, 0) towards the point.
[[nodiscard]] std::optional<Push> explosionPush(float strength, const Vec3& centre, float radius,
                                                float upwardsModifier, const Vec3& nearestPoint);

}  // namespace rf::physics_detail
