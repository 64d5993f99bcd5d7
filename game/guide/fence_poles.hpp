#pragma once
// Zone 2's fence poles as the guides see them: each faces across the pasture towards the pole
// opposite it, and a fence from a point to a pole takes a number of panels that the fence left
// must beat by one (the panel that uses the last section fails the level).

#include "engine/core/math.hpp"

namespace rf {
class SceneObject;
}

namespace rf::game {

// How far into the pasture a pole's trigger reaches for the farmer's centre: a fence walked
// towards a pole closes this far short of it.
inline constexpr float kPoleReach = 2.0f;

// The pole under `holder` that `pole` faces across the pasture: of the poles ahead of it, the one
// nearest to the line it faces along. Null when none lies ahead.
[[nodiscard]] const SceneObject* oppositePole(const SceneObject& pole, const SceneObject& holder);

// The pole under `holder` nearest to `point` on the ground, or null when there is none.
[[nodiscard]] const SceneObject* nearestPole(const Vec3& point, const SceneObject& holder);

// The panels a straight fence from `from` lays until it closes at `pole`, the closing panel
// included, with a panel every `fenceDistance`.
[[nodiscard]] int panelsToReach(const Vec3& from, const Vec3& pole, float fenceDistance);

}  // namespace rf::game
