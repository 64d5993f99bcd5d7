/*
 * Keeps each collider's settings and passes changes on to the physics world. Enabling adds the
 * collider, which gives it a slot; disabling removes it. Setters store the new value first and
 * then call reshape, which reads it back through the collider; without a slot the value just waits
 * for the next enable.
 */
#include "engine/physics/colliders.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/world_state.hpp"

namespace rf {

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    // The flag decides the Bullet object: on a body, a trigger gets one of its own, while a solid
    // collider joins the body's shape.
    reshape();
}

void Collider::setCenter(const Vec3& center) {
    if (center_ == center) return;
    center_ = center;
    reshape();
}

void Collider::setMaterial(const PhysicsMaterial& material) {
    if (material_ == material) return;
    material_ = material;
    reshape();
}

RigidBody* Collider::attachedRigidBody() const {
    return slot_ != nullptr && slot_->body != nullptr ? slot_->body->body : nullptr;
}

void Collider::describe(FieldVisitor& fields) {
    field(fields, "isTrigger", trigger_);
    field(fields, "center", center_);
    field(fields, "friction", material_.friction);
    field(fields, "bounciness", material_.bounciness);
    enumField(fields, "frictionCombine", material_.frictionCombine, kMaterialCombineNames);
    enumField(fields, "bounceCombine", material_.bounceCombine, kMaterialCombineNames);
}

void Collider::onEnable() {
    PhysicsWorld* world = engine().subsystem<PhysicsWorld>();
    // slot_ stays null, so later setters only store and onDisable has nothing to remove.
    if (world == nullptr) return;
    physics_detail::Access::attach(*this, world, &physics_detail::addCollider(*world->state_, *this));
}

void Collider::onDisable() {
    // The call also detaches this collider, before trigger leaves are delivered, so nothing is
    // left to clear here.
    if (slot_ != nullptr) physics_detail::removeCollider(*world_->state_, *slot_);
}

void Collider::reshape() {
    if (slot_ != nullptr) physics_detail::reshapeCollider(*world_->state_, *slot_);
}

BoxCollider::BoxCollider(const Vec3& size, const Vec3& center) : size_(size) { setCenter(center); }

void BoxCollider::setSize(const Vec3& size) {
    if (size_ == size) return;
    size_ = size;
    reshape();
}

ColliderShape BoxCollider::shape() const { return {ColliderShape::Kind::Box, size_, 0.0f, 0.0f}; }

void BoxCollider::describe(FieldVisitor& fields) {
    Collider::describe(fields);
    field(fields, "size", size_, FieldRule::atLeast(0));
}

CapsuleCollider::CapsuleCollider(float radius, float height, const Vec3& center)
    : radius_(radius), height_(height) {
    setCenter(center);
}

void CapsuleCollider::setRadius(float radius) {
    if (radius_ == radius) return;
    radius_ = radius;
    reshape();
}

void CapsuleCollider::setHeight(float height) {
    if (height_ == height) return;
    height_ = height;
    reshape();
}

// With radius 0.5 and height 2 at scale 1, makeShape leaves a straight part of 2 - 2 * 0.5 = 1.
ColliderShape CapsuleCollider::shape() const { return {ColliderShape::Kind::Capsule, {}, radius_, height_}; }

void CapsuleCollider::describe(FieldVisitor& fields) {
    Collider::describe(fields);
    field(fields, "radius", radius_, FieldRule::atLeast(0));
    field(fields, "height", height_, FieldRule::atLeast(0));
}

}  // namespace rf
