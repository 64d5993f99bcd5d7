/*
 * Keeps a body's settings in the component and, while slot_ is set, carries them and the game's
 * pushes to its Bullet body. Setters store the value first and then call configure(), so without a
 * slot the value simply stays in the field. Velocities are read from Bullet while there is a slot
 * and from the stored fields otherwise. Forces, torques and explosions are dropped for a kinematic
 * body or one without a slot.
 */
#include "engine/physics/rigid_body.hpp"

#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/physics/explosion.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/world_state.hpp"

namespace rf {
namespace {

using physics_detail::fromBt;
using physics_detail::toBt;

}  // namespace

// Calls velocity() and angularVelocity() instead of copying the fields, which go stale while
// Bullet moves the body. world_ and slot_ keep their null defaults, so two components never share
// a slot.
RigidBody::RigidBody(const RigidBody& other)
    : ComponentOf<RigidBody>(other),
      mass_(other.mass_),
      kinematic_(other.kinematic_),
      useGravity_(other.useGravity_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      constraints_(other.constraints_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

void RigidBody::setMass(float mass) {
    mass_ = mass;
    configure();
}

void RigidBody::setKinematic(bool kinematic) {
    kinematic_ = kinematic;
    configure();
}

void RigidBody::setUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    configure();
}

void RigidBody::setDrag(float drag) {
    drag_ = drag;
    configure();
}

void RigidBody::setAngularDrag(float angularDrag) {
    angularDrag_ = angularDrag;
    configure();
}

void RigidBody::setConstraints(Freeze constraints) {
    constraints_ = constraints;
    configure();
}

void RigidBody::configure() {
    if (slot_ != nullptr) physics_detail::configureBody(*world_->state_, *slot_);
}

Vec3 RigidBody::velocity() const {
    return slot_ != nullptr ? fromBt(slot_->object->getLinearVelocity()) : velocity_;
}

// The stored value changes even when Bullet's does not, as for a kinematic body, whose velocity
// comes from how it is moved.
void RigidBody::setVelocity(const Vec3& velocity) {
    velocity_ = velocity;
    if (slot_ == nullptr || kinematic_) return;
    btRigidBody& body = *slot_->object;
    // The factor is multiplied in axis by axis and drops motion along frozen axes: a factor of (1,
    // 0, 1) turns (3, 5, 0) into (3, 0, 0). velocity_ keeps the full vector.
    body.setLinearVelocity(toBt(velocity) * body.getLinearFactor());
    body.activate(true);
}

Vec3 RigidBody::angularVelocity() const {
    return slot_ != nullptr ? fromBt(slot_->object->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::setAngularVelocity(const Vec3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (slot_ == nullptr || kinematic_) return;
    btRigidBody& body = *slot_->object;
    body.setAngularVelocity(toBt(angularVelocity) * body.getAngularFactor());
    body.activate(true);
}

// Without a slot there is no Bullet body to ask, so the object's position stands in for the
// centre.
Vec3 RigidBody::worldCenterOfMass() const {
    if (slot_ != nullptr) return fromBt(slot_->object->getCenterOfMassPosition());
    return transform().position();
}

bool RigidBody::isSleeping() const { return slot_ != nullptr && !kinematic_ && !slot_->object->isActive(); }

// Passing true forces the activation, which Bullet would otherwise skip for a kinematic body.
void RigidBody::wakeUp() {
    if (slot_ != nullptr) slot_->object->activate(true);
}

void RigidBody::addForce(const Vec3& force, ForceMode mode) {
    if (slot_ == nullptr || kinematic_) return;
    btRigidBody& body = *slot_->object;
    // A sleeping body would drop the push.
    body.activate(true);
    switch (mode) {
        // Bullet adds forces up and integrates them over the next step: 10 N on 2 kg for 0.02 s
        // adds 0.1 m/s.
        case ForceMode::Force: body.applyCentralForce(toBt(force)); break;
        case ForceMode::Impulse: body.applyCentralImpulse(toBt(force)); break;
        // Bullet divides an impulse by the mass, so multiplying by it first cancels out: (0, 3, 0)
        // on 2 kg becomes an impulse of (0, 6, 0) and adds 3 m/s.
        case ForceMode::VelocityChange: body.applyCentralImpulse(toBt(force) * body.getMass()); break;
    }
}

void RigidBody::addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    if (slot_ == nullptr || kinematic_) return;
    btRigidBody& body = *slot_->object;
    body.activate(true);
    // Bullet expects an offset from the centre of mass along the world axes, not a world point. A
    // force whose line passes through the centre causes no spin.
    const btVector3 arm = toBt(position) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force: body.applyForce(toBt(force), arm); break;
        case ForceMode::Impulse: body.applyImpulse(toBt(force), arm); break;
        // The mass cancels out only for the velocity of the centre; the spin gained through the
        // arm still depends on the body's inertia.
        case ForceMode::VelocityChange: body.applyImpulse(toBt(force) * body.getMass(), arm); break;
    }
}

void RigidBody::addTorque(const Vec3& torque, ForceMode mode) {
    if (slot_ == nullptr || kinematic_) return;
    btRigidBody& body = *slot_->object;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(toBt(torque)); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(toBt(torque)); break;
        case ForceMode::VelocityChange:
            // Goes past the inertia that the other two modes are subject to, so the factor has to
            // be applied by hand to keep frozen axes from turning.
            body.setAngularVelocity(body.getAngularVelocity() + toBt(torque) * body.getAngularFactor());
            break;
    }
}

void RigidBody::leaveTriggersQuietly() {
    if (slot_ != nullptr) physics_detail::forgetTriggerPairs(*world_->state_, *slot_);
}

void RigidBody::addExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (slot_ == nullptr || kinematic_) return;
    const Vec3 point = physics_detail::nearestPoint(*slot_, centre).value_or(worldCenterOfMass());
    // No push comes back when the blast does not reach the body. Otherwise it acts at the point
    // found, not at the centre of mass, so a blast off to one side also spins the body.
    if (const auto push = physics_detail::explosionPush(strength, centre, radius, upwardsModifier, point)) {
        addForceAtPosition(push->force, push->point, mode);
    }
}

void RigidBody::describe(FieldVisitor& fields) {
    field(fields, "mass", mass_, FieldRule::above(0));
    field(fields, "isKinematic", kinematic_);
    field(fields, "useGravity", useGravity_);
    field(fields, "drag", drag_, FieldRule::atLeast(0));
    field(fields, "angularDrag", angularDrag_, FieldRule::atLeast(0));
    int constraints = static_cast<int>(constraints_);
    field(fields, "constraints", constraints);
    // Keeps only the six axis bits, so a stray bit in the data cannot reach constraints_: 70 (64 +
    // 4 + 2) becomes 6, PositionY and PositionZ.
    constraints_ = static_cast<Freeze>(constraints & static_cast<int>(Freeze::Position | Freeze::Rotation));
}

// In an engine without a PhysicsWorld the body gets no slot: its setters only store and pushes do
// nothing.
void RigidBody::onEnable() {
    PhysicsWorld* world = engine().subsystem<PhysicsWorld>();
    if (world == nullptr) return;
    physics_detail::Access::attach(*this, world, &physics_detail::addBody(*world->state_, *this));
}

void RigidBody::onDisable() {
    if (slot_ != nullptr) physics_detail::removeBody(*world_->state_, *slot_);
}

}  // namespace rf
