#pragma once
// How a collider's surface responds: friction and bounciness, and how the values of two touching
// colliders combine. Of two different combine modes the later one in the list below wins
// (average < minimum < multiply < maximum): a ball with bounciness 1 (maximum) and friction 0
// (minimum) keeps its speed against walls of any default material.

#include <array>
#include <string_view>

namespace rf {

enum class MaterialCombine { Average, Minimum, Multiply, Maximum };

inline constexpr std::array<std::string_view, 4> kMaterialCombineNames = {"average", "minimum", "multiply",
                                                                          "maximum"};

struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
    MaterialCombine frictionCombine = MaterialCombine::Average;
    MaterialCombine bounceCombine = MaterialCombine::Average;

    bool operator==(const PhysicsMaterial&) const = default;
};

// The value two touching surfaces share, by the stronger of their two combine modes.
[[nodiscard]] float combineMaterial(float a, MaterialCombine modeA, float b, MaterialCombine modeB);

}  // namespace rf
