#pragma once
// What a contact or a ray reports to game code.

#include <array>
#include <cstddef>
#include <span>

#include "engine/core/math.hpp"

namespace rf {

class Collider;
class RigidBody;

struct ContactPoint {
    Vec3 point{};
    // Out of the other collider, towards the collider that receives the event.
    Vec3 normal{};
    // Negative while the surfaces overlap.
    float separation = 0.0f;
};

// Passed to onCollisionBegin on each side of a new contact between two solid colliders.
struct Collision {
    static constexpr std::size_t kMaxContacts = 4;

    Collider* thisCollider = nullptr;
    Collider* other = nullptr;
    RigidBody* otherBody = nullptr;  // null when the other collider is static
    // The other's velocity minus this one's, just before the step that made the contact.
    Vec3 relativeVelocity{};
    std::array<ContactPoint, kMaxContacts> points{};
    std::size_t pointCount = 0;

    [[nodiscard]] std::span<const ContactPoint> contacts() const { return {points.data(), pointCount}; }
};

struct RayHit {
    Vec3 point{};
    Vec3 normal{};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace rf
