// Explosion pushes: the falloff rule, and the point of a body nearest to the centre.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/explosion.hpp"
#include "engine/physics/world_state.hpp"

namespace rf::physics_detail {
namespace {

struct Nearest {
    float distance = 0.0f;
    Vec3 point{};
};

// The distance from a convex shape to a point, and the point of the shape nearest to it; a
// distance of 0 or less means the point is inside.
Nearest nearestOnShape(const btConvexShape& shape, const btTransform& placement, const btVector3& centre) {
    // A sphere of radius 0 stands in for the point, so the convex pair detector can measure it.
    btSphereShape point(0.0f);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector gjk(&shape, &point, &simplex, &epa);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = placement;
    input.m_transformB.setIdentity();
    input.m_transformB.setOrigin(centre);
    btPointCollector out;
    gjk.getClosestPoints(input, out, nullptr);
    // No result counts as inside, like an overlap.
    if (!out.m_hasResult || out.m_distance <= 0.0f) return {0.0f, fromBt(centre)};
    // Bullet reports the point on the second shape, here the sphere; going back along the normal
    // by the distance reaches the shape's surface.
    return {out.m_distance, fromBt(out.m_pointInWorld + out.m_normalOnBInWorld * out.m_distance)};
}

}  // namespace

std::optional<Push> explosionPush(float strength, const Vec3& centre, float radius, float upwardsModifier,
                                  const Vec3& nearestPoint) {
    const float d = distance(centre, nearestPoint);
    if (radius > 0.0f && d > radius) return std::nullopt;
    // Strength 100, radius 5 and distance 2 give 100 * (1 - 0.4) = 60; at distance 5 the force is
    // 0.
    const float magnitude = radius > 0.0f ? strength * (1.0f - d / radius) : strength;
    // Lowering the origin tilts the push upwards, while the falloff above still uses the real
    // centre.
    const Vec3 from = centre - Vec3{0.0f, upwardsModifier, 0.0f};
    const Vec3 direction = (nearestPoint - from).normalized();
    if (direction.lengthSquared() == 0.0f) return std::nullopt;
    return Push{direction * magnitude, nearestPoint};
}

std::optional<Vec3> nearestPoint(const BodySlot& slot, const Vec3& centre) {
    if (slot.solids.empty()) return std::nullopt;
    const btTransform& body = slot.object->getWorldTransform();
    const btVector3 c = toBt(centre);
    std::optional<Nearest> best;
    for (const ColliderSlot* solid : slot.solids) {
        btTransform local;
        local.setIdentity();
        // The body's transform sits at its centre of mass, so the collider's offset is made
        // relative to that.
        local.setOrigin(toBt(solid->offset - slot.centreOfMass));
        const Nearest n = nearestOnShape(static_cast<const btConvexShape&>(*solid->shape), body * local, c);
        // A centre inside one solid ends the search for the whole body, whatever the others gave.
        if (n.distance <= 0.0f) return std::nullopt;
        if (!best || n.distance < best->distance) best = n;
    }
    // Set by now: there is at least one solid, and the first to get past the check above fills it.
    return best->point;
}

}  // namespace rf::physics_detail
