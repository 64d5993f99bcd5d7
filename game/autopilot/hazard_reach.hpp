#pragma once
// Where each hazard can strike a farmer standing at a point, seen from above: the same reach
// whether the bot forecasts the hazard's motion or only remembers where it saw it.

#include <cmath>

#include "engine/core/vec2.hpp"

namespace rf::game::autopilot {

inline constexpr float kFarmerRadius = 0.45f;
// A mower's trigger (1.7 × 1.9) turning about its centre reaches its half diagonal.
inline constexpr float kMowerReach = 1.27f;
// A saw blade's trigger (0.4 across, 1.3 square in the plane it spins in).
inline constexpr float kSawHalfWidth = 0.2f;
inline constexpr float kSawHalfLength = 0.92f;
// A hammer strikes one cell to its left: its head is low from 0.8 to 2.6 units left of the pivot.
inline constexpr float kHammerNear = 0.8f;
inline constexpr float kHammerFar = 2.6f;
inline constexpr float kHammerHalfDepth = 0.6f;
// A mower does not move, so it needs less to spare than what comes and goes.
inline constexpr float kMowerMarginShare = 0.6f;

[[nodiscard]] inline bool inMowerReach(Vec2 p, Vec2 mower, float margin) {
    return distance(p, mower) < kMowerReach + kFarmerRadius + margin;
}

// Whether `p` lies on the saw's line of travel, wherever the blade is along it.
[[nodiscard]] inline bool onSawRow(Vec2 p, float sawZ, float margin) {
    return std::abs(p.y - sawZ) < kSawHalfLength + kFarmerRadius + margin;
}

[[nodiscard]] inline bool inSawReach(Vec2 p, float sawX, float sawZ, float margin) {
    return onSawRow(p, sawZ, margin) && std::abs(p.x - sawX) < kSawHalfWidth + kFarmerRadius + margin;
}

// Whether `p` lies under the hammer's head when it is down (`pivot` on the ground).
[[nodiscard]] inline bool underHammer(Vec2 p, Vec2 pivot, float margin) {
    if (std::abs(p.y - pivot.y) >= kHammerHalfDepth + kFarmerRadius + margin) return false;
    const float left = pivot.x - p.x;
    return left >= kHammerNear - kFarmerRadius - margin && left <= kHammerFar + kFarmerRadius + margin;
}

}  // namespace rf::game::autopilot
