/*
 * Geometry of walls as flat segments; crosses() builds on rayHit(), which solves for the place on
 * the ray and on the wall with cross products.
 */
#include "game/autopilot/ground.hpp"

#include <algorithm>
#include <cmath>

namespace rf::game::autopilot {
namespace {

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

std::optional<float> rayHit(Vec2 origin, Vec2 direction, const Wall& wall) {
    const Vec2 edge = wall.b - wall.a;
    const float denominator = cross2(direction, edge);
    if (std::abs(denominator) < 1e-9f) return std::nullopt;
    const Vec2 toWall = wall.a - origin;
    // From (0, 0) towards (0, 1), a wall from (-1, 2) to (1, 2) gives along = 2 and onWall = 0.5,
    // its middle.
    const float along = cross2(toWall, edge) / denominator;
    const float onWall = cross2(toWall, direction) / denominator;
    if (along < 0.0f || onWall < 0.0f || onWall > 1.0f) return std::nullopt;
    return along;
}

Vec2 nearestOn(const Wall& wall, Vec2 p) {
    const Vec2 edge = wall.b - wall.a;
    const float lengthSquared = edge.lengthSquared();
    // A wall shrunk to a point would divide by zero below.
    if (lengthSquared < 1e-12f) return wall.a;
    const float t = std::clamp(dot(p - wall.a, edge) / lengthSquared, 0.0f, 1.0f);
    return wall.a + edge * t;
}

bool crosses(Vec2 p, Vec2 q, const Wall& wall) {
    const Vec2 step = q - p;
    const float length = step.length();
    if (length < 1e-9f) return false;
    const std::optional<float> hit = rayHit(p, step / length, wall);
    return hit && *hit <= length;
}

}  // namespace rf::game::autopilot
