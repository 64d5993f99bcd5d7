#pragma once
// The scene file's shorthand for physics components:
//   "colliders": [{"type": "box" | "capsule", "size", "centre", "radius", "height", "isTrigger",
//                  "enabled", "material": {"friction", "bounciness", "frictionCombine", "bounceCombine"}}]
//   "rigidBody": {"mass", "isKinematic", "useGravity", "drag", "angularDrag",
//                 "constraints": ["freezeRotation", "freezePositionY", ...]}

#include <string_view>

#include "engine/scene_file/field_writer.hpp"
#include "engine/scene_file/json_cursor.hpp"

namespace rf {

class Component;

inline constexpr std::string_view kRigidBodyType = "RigidBody";

// The component type of a collider kind ("box" → "BoxCollider"); fails for an unknown kind.
[[nodiscard]] std::string_view colliderType(const Cursor& kindAt);
// How a collider's keys name its fields ("centre" for "center", the material's own keys).
[[nodiscard]] FieldKeys colliderKeys();
// The rigid body's keys, less "constraints", which applyConstraints reads.
[[nodiscard]] FieldKeys rigidBodyKeys();
void applyConstraints(const Cursor& constraintsAt, Component& rigidBody);

}  // namespace rf
