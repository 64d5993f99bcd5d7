// Closest-hit ray casts on a layer mask that pass through trigger volumes.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/world_state.hpp"

namespace rf::physics_detail {
namespace {

class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, LayerMask mask)
        : ClosestRayResultCallback(from, to), mask_(mask) {}

    // Each object's broadphase group is its layer bit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // A body on layer 3 has group 8: mask 12 lets it through (8 & 12 = 8), mask 4 rejects it.
        if ((static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask_) == 0) return false;
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->hasContactResponse();
    }

    // Bullet reports a hit only when it is nearer than the last one kept, so `child_` ends up
    // belonging to the same hit as the base class's result.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet names the child hit.
        child_ = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    [[nodiscard]] int child() const { return child_; }

private:
    LayerMask mask_;
    int child_ = -1;
};

}  // namespace

std::optional<RayHit> castRay(const WorldState& state, const Vec3& origin, const Vec3& direction, float length,
                              LayerMask mask) {
    const Vec3 unit = direction.normalized();
    // Rejected before Bullet is asked: a ray without extent or direction, or a mask that no layer
    // can match.
    if (length <= 0.0f || unit.lengthSquared() == 0.0f || mask == 0) return std::nullopt;
    const btVector3 from = toBt(origin);
    const btVector3 to = toBt(origin + unit * length);
    LayerRayCallback callback(from, to, mask);
    state.world->rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    // An object that is not a compound leaves the child at -1.
    Collider* collider = colliderOf(*callback.m_collisionObject, callback.child());
    if (collider == nullptr) return std::nullopt;
    // The hit fraction runs from 0 at `from` to 1 at `to`: 0.25 on a ray of length 20 gives a
    // distance of 5.
    return RayHit{fromBt(callback.m_hitPointWorld), fromBt(callback.m_hitNormalWorld.normalized()),
                  callback.m_closestHitFraction * length, collider};
}

}  // namespace rf::physics_detail
