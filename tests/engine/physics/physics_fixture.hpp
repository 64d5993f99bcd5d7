/*
 * Gives the physics tests a fresh engine, world and scene for each test, with short builders for
 * static and moving boxes. The builders create an object, place it and then add its collider and,
 * where wanted, its body. A test steps the world and then reads a ContactLog, which keeps events
 * in the order they arrived.
 */
#pragma once
// A world driven through engine frames of exactly one physics step, and a component that records
// the contact events its object hears.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/physics.hpp"

namespace rf::test {

// Fifty steps make one second.
inline constexpr double kStep = 1.0 / 50;

class ContactLog : public ComponentOf<ContactLog> {
public:
    static constexpr std::string_view kTypeName = "ContactLog";

    struct Entry {
        std::string kind;  // "enter", "leave" or "begin"
        // Not owned. Equality compares the address alone, but printing reads the collider's
        // object, so an entry must not be printed once that collider is destroyed.
        const Collider* other = nullptr;
        bool operator==(const Entry&) const = default;
        friend void PrintTo(const Entry& e, std::ostream* os) {
            *os << e.kind << " " << (e.other != nullptr ? e.other->object().name() : "null");
        }
    };

    std::vector<Entry> entries;
    // Filled by begin events only, so its indices follow the "begin" entries and not the whole of
    // entries.
    std::vector<Collision> collisions;

    [[nodiscard]] int count(std::string_view kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
        return n;
    }

protected:
    void onTriggerEnter(Collider& other) override { entries.push_back({"enter", &other}); }
    void onTriggerLeave(Collider& other) override { entries.push_back({"leave", &other}); }
    void onCollisionBegin(const Collision& collision) override {
        entries.push_back({"begin", collision.other});
        collisions.push_back(collision);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Has to stay the first member: world and scene are initialized from it, and members are
    // initialized in the order of their declaration.
    Engine engine;
    PhysicsWorld& world = engine.addSubsystem<PhysicsWorld>(engine);
    Scene& scene = engine.scene();

    void steps(int count) {
        for (int i = 0; i < count; ++i) engine.frame(kStep);
    }

    SceneObject& object(const std::string& name, const Vec3& position) {
        SceneObject& o = scene.createObject(name);
        // Placed before the caller adds a collider, so the collider starts out where it belongs.
        o.transform().setPosition(position);
        return o;
    }

    // A collider without a rigid body.
    BoxCollider& staticBox(const std::string& name, const Vec3& position, const Vec3& size, bool trigger = false) {
        auto& box = object(name, position).addComponent<BoxCollider>(size);
        box.setTrigger(trigger);
        return box;
    }

    RigidBody& dynamicBox(const std::string& name, const Vec3& position, const Vec3& size = Vec3::one(),
                          float mass = 1.0f) {
        SceneObject& o = object(name, position);
        o.addComponent<BoxCollider>(size);
        return o.addComponent<RigidBody>(mass);
    }
};

}  // namespace rf::test
