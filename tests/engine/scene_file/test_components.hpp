/*
 * Provides the Mover component that scene texts in the tests refer to, and a registry that knows
 * it along with the physics, model and camera components. Loading reaches Mover's members through
 * describe and its callable operations through describeOperations, while onCreate writes to a log
 * shared by the whole process, which tests clear before they rely on it.
 */
#pragma once
// Small component types with one field of every kind, for loading, copying and dumping scenes.

#include <array>
#include <string>
#include <vector>

#include "engine/camera/camera_components.hpp"
#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/operations.hpp"
#include "engine/model/model_components.hpp"
#include "engine/physics/physics_components.hpp"

namespace rf::test {

// onCreate of every Mover, in order, with whether its references were already bound then.
inline std::vector<std::string>& createLog() {
    // Being local to an inline function, this is a single vector even when several test files
    // include the header.
    static std::vector<std::string> log;
    return log;
}

enum class Mood { Calm, Cross, Asleep };
// Must list the names in the order of the enumerators.
inline constexpr std::array<std::string_view, 3> kMoodNames{"Calm", "Cross", "Asleep"};

// Not a component but an entry of Mover's list, described by the same kind of function.
struct Waypoint {
    Vec3 position{};
    float wait = 0.0f;
    Ref<SceneObject> marker;

    void describe(FieldVisitor& fields) {
        field(fields, "position", position);
        field(fields, "wait", wait);
        field(fields, "marker", marker);
    }
};

class Mover : public ComponentOf<Mover> {
public:
    // The name scene files use as "type" and after "#" in a reference.
    static constexpr std::string_view kTypeName = "Mover";

    void describe(FieldVisitor& fields) override {
        field(fields, "loop", loop);
        field(fields, "laps", laps);
        field(fields, "speed", speed);
        field(fields, "label", label);
        field(fields, "offset", offset);
        field(fields, "tint", tint);
        enumField(fields, "mood", mood, kMoodNames);
        field(fields, "target", target);
        field(fields, "prefabs", prefabs);
        field(fields, "peer", peer);
        field(fields, "onDone", onDone);
        listField(fields, "waypoints", waypoints);
    }
    void describeOperations(OperationList& operations) override {
        // The callback holds this, so an operation counts on the instance that registered it.
        operations.add("Ping", [this] { ++pings; });
    }

    bool loop = false;
    int laps = 0;
    float speed = 1.0f;
    std::string label;
    Vec3 offset{};
    Color tint{};
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    std::vector<Ref<SceneObject>> prefabs;
    Ref<Mover> peer;
    OperationBinding onDone;
    std::vector<Waypoint> waypoints;
    // Left out of describe, so a scene file cannot set it; it only counts calls of Ping.
    int pings = 0;

protected:
    void onCreate() override { createLog().push_back(object().name() + (target ? " target set" : "")); }
};

inline ComponentRegistry testRegistry() {
    ComponentRegistry registry;
    registry.add<Mover>();
    registerPhysicsComponents(registry);
    registerModelComponents(registry);
    registerCameraComponents(registry);
    return registry;
}

}  // namespace rf::test
