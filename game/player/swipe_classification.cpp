// Classifying a screen vector into a swipe direction.

#include "game/player/swipe_common.hpp"

namespace rf::game {

bool SwipeCommon::IsDirection(Vec2 direction, Vec2 cardinalDirection, bool fourWay) const {
    return dot(direction, cardinalDirection) > (fourWay ? fourDirAngle : eightDirAngle);
}

// The vector (0.6, 0.8) is Up four-way, as 0.8 exceeds 0.5. Eight-way, 0.8 and 0.6 both miss
// 0.906, and UpRight passes with 1.4.
Swipe SwipeCommon::GetSwipeDirByTouch(Vec2 currentSwipe, bool fourWay) const {
    const Vec2 unit = currentSwipe.normalized();
    for (const auto& [swipe, direction] : cardinalDirections) {
        if (IsDirection(unit, direction, fourWay)) return swipe;
    }
    return Swipe::None;
}

}  // namespace rf::game
