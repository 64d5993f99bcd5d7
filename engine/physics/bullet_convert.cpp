/*
 * Converts vectors, quaternions and rigid transforms between the engine's types and Bullet's,
 * component by component, with no change of axes or units; transforms carry no scale.
 */
#include <btBulletDynamicsCommon.h>

#include "engine/physics/world_state.hpp"

namespace rf::physics_detail {

btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat fromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform toBt(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

}  // namespace rf::physics_detail
