#pragma once
// The physics world: a Subsystem that, once per fixed step, moves static and kinematic colliders
// to their objects, teleports dynamic bodies whose objects game code moved, steps the simulation
// once, writes dynamic poses back to their objects and delivers contact events.
// Create it with engine.addSubsystem<PhysicsWorld>(engine) before the scene's colliders.

#include <memory>
#include <optional>

#include "engine/core/layers.hpp"
#include "engine/core/math.hpp"
#include "engine/core/subsystem.hpp"
#include "engine/physics/collision.hpp"

namespace rf {

class Engine;
class Collider;
class RigidBody;
namespace physics_detail {
struct WorldState;
}

inline constexpr LayerMask kAllLayers = ~LayerMask{0};

class PhysicsWorld final : public Subsystem {
public:
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    [[nodiscard]] Vec3 gravity() const;
    void setGravity(const Vec3& gravity);

    // The nearest solid collider on `mask` along the ray, within `length`. Trigger volumes are not
    // hit, nor is a collider that the ray starts inside. Sees the world as of the last step, plus
    // colliders added or reshaped since.
    [[nodiscard]] std::optional<RayHit> raycast(const Vec3& origin, const Vec3& direction, float length,
                                                LayerMask mask = kAllLayers) const;

    // Colliders and bodies in the world (tests and dumps).
    [[nodiscard]] std::size_t colliderCount() const;
    [[nodiscard]] std::size_t bodyCount() const;
    // How often a body's shape has been built from its colliders (tests: work that must not grow
    // with their count).
    [[nodiscard]] std::size_t bodyShapeBuilds() const;

    void physicsStep(float step) override;
    void shutdown() override;
    void objectsBuilt() override;

private:
    friend class Collider;
    friend class RigidBody;

    std::unique_ptr<physics_detail::WorldState> state_;
};

}  // namespace rf
