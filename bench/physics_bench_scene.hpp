#pragma once
// The scene the physics benchmarks share, so that our world and bare Bullet step the same boxes:
// 432 small boxes (12 × 12 × 3) falling from 25 m and more onto 100 static tiles. In 100 steps
// (2 s) they fall 19.6 m, so a benchmark rebuilds the scene every 100 steps and times free fall.

#include "engine/core/math.hpp"

namespace rf::bench {

inline constexpr int kFallingBoxes = 432;
inline constexpr int kTiles = 100;
inline constexpr int kStepsPerDrop = 100;
inline constexpr float kStep = 0.02f;
inline constexpr Vec3 kBoxSize{0.4f, 0.4f, 0.4f};
inline constexpr Vec3 kTileSize{1.5f, 0.2f, 1.5f};

constexpr Vec3 fallingBoxPosition(int i) {
    return {static_cast<float>(i % 12) - 5.5f, 25.0f + static_cast<float>(i / 144),
            static_cast<float>((i / 12) % 12) - 5.5f};
}

constexpr Vec3 tilePosition(int i) {
    return {(static_cast<float>(i % 10) - 4.5f) * 1.5f, 0.0f, (static_cast<float>(i / 10) - 4.5f) * 1.5f};
}

}  // namespace rf::bench
