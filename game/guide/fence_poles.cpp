#include "game/guide/fence_poles.hpp"

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/scene_object.hpp"

namespace rf::game {
namespace {

// Ahead means at least this far along the facing: not a pole beside it on the same rail.
constexpr float kAheadAtLeast = 1.0f;

Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

const SceneObject* oppositePole(const SceneObject& pole, const SceneObject& holder) {
    const Vec3 at = pole.transform().position();
    const Vec3 facing = flat(pole.transform().forward()).normalized();
    const SceneObject* best = nullptr;
    float bestAside = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < holder.childCount(); ++i) {
        const SceneObject& other = holder.child(i);
        if (&other == &pole) continue;
        const Vec3 offset = flat(other.transform().position() - at);
        const float along = dot(offset, facing);
        if (along < kAheadAtLeast) continue;
        const float aside = (offset - facing * along).length();
        if (aside < bestAside) {
            bestAside = aside;
            best = &other;
        }
    }
    return best;
}

const SceneObject* nearestPole(const Vec3& point, const SceneObject& holder) {
    const SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < holder.childCount(); ++i) {
        const SceneObject& pole = holder.child(i);
        const float d = flat(pole.transform().position() - point).length();
        if (d < bestDistance) {
            bestDistance = d;
            best = &pole;
        }
    }
    return best;
}

// The walk lays a panel at every fenceDistance short of the pole's reach, and the pole closes the
// fence with one more from the last panel's end, which lies at least the reach away: one panel
// for every fenceDistance of the walk or part of it.
int panelsToReach(const Vec3& from, const Vec3& pole, float fenceDistance) {
    assert(fenceDistance > 0.0f && "panels are laid a positive distance apart");
    const float span = flat(pole - from).length();
    const float walk = span - kPoleReach;
    if (walk <= 0.0f) return span >= fenceDistance ? 1 : 0;
    return static_cast<int>(std::ceil(walk / fenceDistance));
}

}  // namespace rf::game
