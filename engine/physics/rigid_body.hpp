#pragma once
// A body that the physics world moves (dynamic) or that game code moves and that pushes others
// (kinematic). Its colliders are the ones on its own object; its centre of mass is their
// volume-weighted centre. Setting the object's position or rotation teleports a dynamic body.
// A body slower than 0.1 m/s and 0.1 rad/s for 2 s falls asleep; a push, a new velocity, a
// teleport, or a collider under it that changes or leaves wakes it.

#include <cstdint>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace rf {

class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
struct Access;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // continuous: velocity changes by force × step ÷ mass over the next step
    Impulse,         // velocity changes by force ÷ mass at once
    VelocityChange,  // velocity changes by the vector itself at once
};

// Axes a body may not move along or turn about (combine with |).
enum class Freeze : std::uint8_t {
    None = 0,
    PositionX = 1 << 0,
    PositionY = 1 << 1,
    PositionZ = 1 << 2,
    RotationX = 1 << 3,
    RotationY = 1 << 4,
    RotationZ = 1 << 5,
    Position = PositionX | PositionY | PositionZ,
    Rotation = RotationX | RotationY | RotationZ,
};
constexpr Freeze operator|(Freeze a, Freeze b) {
    return static_cast<Freeze>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool any(Freeze flags, Freeze test) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(test)) != 0;
}

class RigidBody final : public ComponentOf<RigidBody> {
public:
    static constexpr std::string_view kTypeName = "RigidBody";

    RigidBody() = default;
    explicit RigidBody(float mass) : mass_(mass) {}
    // A copy carries the configuration and velocities, never the world's state.
    RigidBody(const RigidBody& other);

    [[nodiscard]] float mass() const { return mass_; }
    void setMass(float mass);
    [[nodiscard]] bool isKinematic() const { return kinematic_; }
    void setKinematic(bool kinematic);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    // Fraction of the linear and angular velocity lost per second (0: none).
    [[nodiscard]] float drag() const { return drag_; }
    void setDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float angularDrag);
    [[nodiscard]] Freeze constraints() const { return constraints_; }
    void setConstraints(Freeze constraints);

    // Velocity of the centre of mass, m/s. A kinematic body's is derived from how it was moved.
    [[nodiscard]] Vec3 velocity() const;
    void setVelocity(const Vec3& velocity);
    // Radians per second about the world axes.
    [[nodiscard]] Vec3 angularVelocity() const;
    void setAngularVelocity(const Vec3& angularVelocity);
    [[nodiscard]] Vec3 worldCenterOfMass() const;
    [[nodiscard]] bool isSleeping() const;
    void wakeUp();

    // Forces act on dynamic bodies in the world only; others ignore them.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes away from `centre`, from the point of this body's colliders nearest to it (the
    // centre of mass when the centre is inside one or there is none): nothing beyond `radius`
    // (when above 0), else strength × (1 − distance ÷ radius), along the direction from
    // centre − (0, upwardsModifier, 0) to that point.
    void addExplosionForce(float strength, const Vec3& centre, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Leaves every trigger volume its colliders are in, telling neither side: for a reset that
    // puts the body somewhere else, so that what it was in before is over without an event. A
    // collider still inside a volume at the next step enters it again. Not for contact handlers:
    // the events of the step being delivered still arrive.
    void leaveTriggersQuietly();

    [[nodiscard]] bool inWorld() const { return slot_ != nullptr; }
    void describe(FieldVisitor& fields) override;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend struct physics_detail::Access;
    void configure();

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool useGravity_ = true;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Freeze constraints_ = Freeze::None;
    // Kept while out of the world, so a body that leaves and comes back keeps moving.
    Vec3 velocity_{};
    Vec3 angularVelocity_{};
    PhysicsWorld* world_ = nullptr;
    physics_detail::BodySlot* slot_ = nullptr;
};

}  // namespace rf
