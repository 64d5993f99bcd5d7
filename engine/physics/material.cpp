/*
 * Merges one surface value of two colliders; modes rank by their order in the enum, so reordering
 * it changes which one wins.
 */
#include "engine/physics/material.hpp"

#include <algorithm>

namespace rf {

float combineMaterial(float a, MaterialCombine modeA, float b, MaterialCombine modeB) {
    switch (std::max(modeA, modeB)) {
        case MaterialCombine::Average: return 0.5f * (a + b);
        case MaterialCombine::Minimum: return std::min(a, b);
        case MaterialCombine::Multiply: return a * b;
        case MaterialCombine::Maximum: return std::max(a, b);
    }
    return 0.5f * (a + b);
}

}  // namespace rf
