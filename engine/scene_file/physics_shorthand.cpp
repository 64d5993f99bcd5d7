/*
 * Turns the names used by a scene file's collider and rigid body shorthand into engine terms. Two
 * constant tables hold the accepted names, and a lookup that misses reports an error at the
 * offending element, with suggestions drawn from the same table. The key descriptions only say
 * which keys need separate treatment, while applyConstraints reads the one rigid body key that is
 * a list of names.
 */
#include "engine/scene_file/physics_shorthand.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/rigid_body.hpp"
#include "engine/scene_file/close_names.hpp"

namespace rf {
namespace {

constexpr std::pair<std::string_view, std::string_view> kColliderTypes[] = {{"box", "BoxCollider"},
                                                                            {"capsule", "CapsuleCollider"}};

constexpr std::pair<std::string_view, Freeze> kConstraints[] = {
    {"freezePositionX", Freeze::PositionX}, {"freezePositionY", Freeze::PositionY},
    {"freezePositionZ", Freeze::PositionZ}, {"freezeRotationX", Freeze::RotationX},
    {"freezeRotationY", Freeze::RotationY}, {"freezeRotationZ", Freeze::RotationZ},
    {"freezePosition", Freeze::Position},   {"freezeRotation", Freeze::Rotation}};

template <typename Table>
std::vector<std::string> namesOf(const Table& table) {
    std::vector<std::string> names;
    for (const auto& entry : table) names.emplace_back(entry.first);
    return names;
}

}  // namespace

std::string_view colliderType(const Cursor& kindAt) {
    const std::string& kind = kindAt.asName();
    for (const auto& [name, type] : kColliderTypes) {
        if (name == kind) return type;
    }
    // Nothing is returned after this call, so the function relies on fail() not coming back.
    kindAt.fail("unknown collider type \"" + kind + "\"" + suggestNames(kind, namesOf(kColliderTypes)));
}

FieldKeys colliderKeys() { return FieldKeys{{"type", "enabled"}, {{"centre", "center"}}, "material"}; }

FieldKeys rigidBodyKeys() { return FieldKeys{{"constraints"}, {}, {}}; }

// Combines the listed names into one set of flags, so order and repeats make no difference:
// "freezePositionY" with "freezeRotation" gives Freeze::PositionY | Freeze::Rotation. An empty
// list sets Freeze::None.
void applyConstraints(const Cursor& constraintsAt, Component& rigidBody) {
    Freeze flags = Freeze::None;
    for (const Cursor& item : constraintsAt.elements()) {
        const std::string& name = item.asName();
        bool known = false;
        for (const auto& [constraint, freeze] : kConstraints) {
            if (constraint == name) {
                flags = flags | freeze;
                known = true;
            }
        }
        if (!known) item.fail("unknown constraint \"" + name + "\"" + suggestNames(name, namesOf(kConstraints)));
    }
    // The names are checked before this cast, so a misspelt one is reported whatever the
    // component's type. A component that is not a RigidBody is left as it was.
    if (auto* body = dynamic_cast<RigidBody*>(&rigidBody)) body->setConstraints(flags);
}

}  // namespace rf
