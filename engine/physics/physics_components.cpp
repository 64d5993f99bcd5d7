/*
 * Adds the rigid body and the box and capsule collider types to the registry the caller passes in.
 */
#include "engine/physics/physics_components.hpp"

#include "engine/core/component_registry.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/rigid_body.hpp"

namespace rf {

void registerPhysicsComponents(ComponentRegistry& registry) {
    registry.add<RigidBody>();
    registry.add<BoxCollider>();
    registry.add<CapsuleCollider>();
}

}  // namespace rf
