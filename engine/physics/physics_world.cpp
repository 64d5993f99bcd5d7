/*
 * Passes the world's public calls on to the shared WorldState and fixes the order of a step. Due
 * shapes are built first, then object poses go in, Bullet steps, poses go out, and contacts are
 * delivered last, so contact handlers already see the poses of the step.
 */
#include "engine/physics/physics_world.hpp"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/world_state.hpp"

namespace rf {

PhysicsWorld::PhysicsWorld(Engine& engine) : state_(std::make_unique<physics_detail::WorldState>(engine)) {}

PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return state_->gravity; }

// Bullet's own setGravity passes over sleeping bodies, so each body is configured again after it.
void PhysicsWorld::setGravity(const Vec3& gravity) {
    state_->gravity = gravity;
    state_->world->setGravity(physics_detail::toBt(gravity));
    for (const auto& body : state_->bodies) physics_detail::configureBody(*state_, *body);
}

std::optional<RayHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float length,
                                            LayerMask mask) const {
    return physics_detail::castRay(*state_, origin, direction, length, mask);
}

std::size_t PhysicsWorld::colliderCount() const { return state_->colliders.size(); }

std::size_t PhysicsWorld::bodyCount() const { return state_->bodies.size(); }

std::size_t PhysicsWorld::bodyShapeBuilds() const { return state_->bodyShapeBuilds; }

void PhysicsWorld::objectsBuilt() { physics_detail::buildDueShapes(*state_); }

void PhysicsWorld::physicsStep(float step) {
    physics_detail::WorldState& state = *state_;
    physics_detail::buildDueShapes(state);
    physics_detail::syncIn(state);
    // Up only while Bullet runs, and down again before poses are written and contact handlers run.
    state.stepping = true;
    // One fixed step, no interpolation: the frame loop already calls once per step.
    state.world->stepSimulation(step, 0, step);
    state.stepping = false;
    physics_detail::writeOut(state);
    physics_detail::collectAndDeliverContacts(state);
}

void PhysicsWorld::shutdown() {}

}  // namespace rf
