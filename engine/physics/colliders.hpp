#pragma once
// Box and capsule colliders. A collider belongs to the rigid body on its own object; without one
// (colliders on child objects of a body included) it is static and follows its object wherever
// game code or a tween moves it. Sizes are scaled by the object's lossyScale. Changes take effect
// at once for ray casts and at the latest on the next physics step.

#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/material.hpp"

namespace rf {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct ColliderSlot;
struct Access;
}  // namespace physics_detail

// A collider's shape in its object's unscaled frame.
struct ColliderShape {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Box;
    Vec3 size = Vec3::one();  // box
    float radius = 0.5f;      // capsule
    float height = 2.0f;      // capsule, end to end along y
};

class Collider : public Component {
public:
    Collider() = default;
    // A copy carries the configuration, never the world's state.
    Collider(const Collider& other)
        : Component(other), center_(other.center_), trigger_(other.trigger_), material_(other.material_) {}

    [[nodiscard]] bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    [[nodiscard]] const Vec3& center() const { return center_; }
    void setCenter(const Vec3& center);
    [[nodiscard]] const PhysicsMaterial& material() const { return material_; }
    void setMaterial(const PhysicsMaterial& material);

    [[nodiscard]] virtual ColliderShape shape() const = 0;
    // The body this collider moves with, or null for a static collider (also while inactive).
    [[nodiscard]] RigidBody* attachedRigidBody() const;
    // In the physics world: enabled, on an active object, with a PhysicsWorld in the engine.
    [[nodiscard]] bool inWorld() const { return slot_ != nullptr; }

    // Edits the fields directly: the scene file and template copies use it before the collider
    // joins the world; game code uses the setters.
    void describe(FieldVisitor& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;
    // Tells the world that the shape changed.
    void reshape();

private:
    friend struct physics_detail::Access;

    Vec3 center_{};
    bool trigger_ = false;
    PhysicsMaterial material_{};
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderSlot* slot_ = nullptr;
};

class BoxCollider final : public ComponentOf<BoxCollider, Collider> {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";

    BoxCollider() = default;
    explicit BoxCollider(const Vec3& size, const Vec3& center = {});

    [[nodiscard]] const Vec3& size() const { return size_; }
    void setSize(const Vec3& size);

    [[nodiscard]] ColliderShape shape() const override;
    void describe(FieldVisitor& fields) override;

private:
    Vec3 size_ = Vec3::one();
};

class CapsuleCollider final : public ComponentOf<CapsuleCollider, Collider> {
public:
    static constexpr std::string_view kTypeName = "CapsuleCollider";

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, const Vec3& center = {});

    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float radius);
    // End to end along the object's y axis; at most twice the radius gives a sphere.
    [[nodiscard]] float height() const { return height_; }
    void setHeight(float height);

    [[nodiscard]] ColliderShape shape() const override;
    void describe(FieldVisitor& fields) override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace rf
