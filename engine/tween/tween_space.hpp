#pragma once
// Which frame a tween's target is given in, and which single axis a one-axis tween drives.

#include <cstdint>

#include "engine/core/math.hpp"

namespace rf {

// World: the target is in scene coordinates and holds even while the parent moves.
// Local: the target is relative to the parent and travels with it.
enum class Space : std::uint8_t { World, Local };

enum class Axis : std::uint8_t { X, Y, Z };

[[nodiscard]] constexpr float component(const Vec3& v, Axis axis) {
    switch (axis) {
        case Axis::X: return v.x;
        case Axis::Y: return v.y;
        case Axis::Z: return v.z;
    }
    return v.x;
}

// `v` with one axis replaced.
[[nodiscard]] constexpr Vec3 withComponent(Vec3 v, Axis axis, float value) {
    switch (axis) {
        case Axis::X: v.x = value; break;
        case Axis::Y: v.y = value; break;
        case Axis::Z: v.z = value; break;
    }
    return v;
}

}  // namespace rf
