#pragma once
// The bot thinks on the ground plane: a point (x, z) of the world is a Vec2 (x, y = z).

#include <optional>

#include "engine/core/math.hpp"
#include "engine/core/vec2.hpp"

namespace rf::game::autopilot {

[[nodiscard]] constexpr Vec2 groundPoint(const Vec3& world) { return {world.x, world.z}; }

// A wall seen from above: the baddie rebounds from it and the ring test's rays stop at it.
struct Wall {
    Vec2 a;
    Vec2 b;
};

// Distance along the ray from `origin` in unit `direction` to the wall, if it crosses it.
[[nodiscard]] std::optional<float> rayHit(Vec2 origin, Vec2 direction, const Wall& wall);
// The point of the wall nearest to `p`.
[[nodiscard]] Vec2 nearestOn(const Wall& wall, Vec2 p);
// Whether segment p–q crosses the wall.
[[nodiscard]] bool crosses(Vec2 p, Vec2 q, const Wall& wall);

}  // namespace rf::game::autopilot
