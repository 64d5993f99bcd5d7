#pragma once
// Where a grid cell lies in its zone's holder: 9 columns by 24 rows of 2-unit cells, centred on
// the holder's origin. Computed in integers first so that every cell lands on an exact value.

#include <cstdint>

#include "engine/core/math.hpp"

namespace rf::game {

inline constexpr float kPlacementHeight = 1.22f;  // placed pickups and hazards
inline constexpr float kBaddieHeight = 1.5f;

[[nodiscard]] constexpr Vec3 cellPosition(std::int32_t xCube, std::int32_t yCube, float height) {
    return {static_cast<float>(2 * xCube - 8), height, static_cast<float>(2 * yCube - 23)};
}

}  // namespace rf::game
