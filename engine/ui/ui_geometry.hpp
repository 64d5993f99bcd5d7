#pragma once
// Axis-aligned rectangles of the user interface.

#include "engine/core/vec2.hpp"

namespace rf {

// A rectangle in an element's own units, relative to its object's origin (its pivot).
struct LocalRect {
    Vec2 min;
    Vec2 max;

    [[nodiscard]] constexpr Vec2 size() const { return max - min; }
    [[nodiscard]] constexpr Vec2 centre() const { return (min + max) * 0.5f; }
    [[nodiscard]] constexpr Vec2 at(Vec2 normalized) const {
        return {min.x + (max.x - min.x) * normalized.x, min.y + (max.y - min.y) * normalized.y};
    }
    // Edges count as inside.
    [[nodiscard]] constexpr bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    constexpr bool operator==(const LocalRect&) const = default;
};

// A rectangle in screen pixels (origin bottom-left, y up).
using ScreenRect = LocalRect;

}  // namespace rf
