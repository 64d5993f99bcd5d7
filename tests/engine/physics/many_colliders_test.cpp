// A body with many colliders on its object: joining the world and leaving it build the body's
// shape a bounded number of times, not once per collider (which Bullet's tree of alike children
// makes cost the cube of their count).

#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace rf::test {
namespace {

constexpr int kColliders = 1000;
constexpr float kSpacing = 0.6f;
constexpr float kHeapTop = 5.0f + 9 * kSpacing + 0.25f;

using ManyColliders = PhysicsTest;

enum class Order { CollidersFirst, BodyFirst };

// One object with a body and kColliders boxes in a cube of ten by ten by ten, built as a scene
// file or a template copy builds it: in one batch, in `order`.
SceneObject& buildHeap(Scene& scene, Order order) {
    const Scene::BuildBatch batch(scene);
    SceneObject& heap = scene.createObject("Heap");
    heap.transform().setPosition({0, 5, 0});
    if (order == Order::BodyFirst) heap.addComponent<RigidBody>().setUseGravity(false);
    for (int i = 0; i < kColliders; ++i) {
        const Vec3 centre{static_cast<float>(i % 10), static_cast<float>(i / 10 % 10),
                          static_cast<float>(i / 100)};
        heap.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f}, centre * kSpacing);
    }
    if (order == Order::CollidersFirst) heap.addComponent<RigidBody>().setUseGravity(false);
    return heap;
}

TEST_F(ManyColliders, JoiningBuildsTheBodysShapeOnceForAllItsColliders) {
    for (const Order order : {Order::CollidersFirst, Order::BodyFirst}) {
        SCOPED_TRACE(order == Order::BodyFirst ? "body first" : "colliders first");
        const std::size_t before = world.bodyShapeBuilds();
        SceneObject& heap = buildHeap(scene, order);
        // A body that comes first builds its empty shape as it joins, then one for every collider.
        EXPECT_EQ(world.bodyShapeBuilds(), before + (order == Order::BodyFirst ? 2 : 1));
        // The shape is whole once the build is: a ray from above meets the heap's top.
        const auto hit = world.raycast({0, 20, 0}, {0, -1, 0}, 30.0f);
        ASSERT_TRUE(hit.has_value());
        EXPECT_NEAR(hit->point.y, kHeapTop, 0.05f);
        scene.destroy(heap);
        steps(1);
    }
}

TEST_F(ManyColliders, LeavingWithItsObjectBuildsTheShapeAtMostOnce) {
    struct Case {
        const char* name;
        Order order;  // the scene retires an object's components in this order
        bool deactivate;
    };
    for (const Case c : {Case{"destroyed, colliders first", Order::CollidersFirst, false},
                         Case{"destroyed, body first", Order::BodyFirst, false},
                         Case{"deactivated, colliders first", Order::CollidersFirst, true},
                         Case{"deactivated, body first", Order::BodyFirst, true}}) {
        SCOPED_TRACE(c.name);
        SceneObject& heap = buildHeap(scene, c.order);
        steps(1);
        const std::size_t before = world.bodyShapeBuilds();
        if (c.deactivate) {
            heap.setActive(false);
        } else {
            scene.destroy(heap);
            steps(1);
        }
        EXPECT_LE(world.bodyShapeBuilds(), before + 1);
        EXPECT_EQ(world.colliderCount(), 0u);
        EXPECT_EQ(world.bodyCount(), 0u);
        if (c.deactivate) {
            // Back again, whole: it joins as it did the first time.
            heap.setActive(true);
            EXPECT_EQ(world.colliderCount(), static_cast<std::size_t>(kColliders));
            ASSERT_TRUE(world.raycast({0, 20, 0}, {0, -1, 0}, 30.0f).has_value());
            scene.destroy(heap);
            steps(1);
        }
    }
}

// One collider switched off on a body that stays: the shape follows at once, as ever.
TEST_F(ManyColliders, OneColliderLeavingABodyThatStaysRebuildsItAtOnce) {
    SceneObject& pair = object("Pair", {0, 5, 0});
    pair.addComponent<BoxCollider>(Vec3{1, 1, 1});
    auto& upper = pair.addComponent<BoxCollider>(Vec3{1, 1, 1}, Vec3{0, 2, 0});
    pair.addComponent<RigidBody>().setUseGravity(false);
    const auto top = [&] { return world.raycast({0, 20, 0}, {0, -1, 0}, 30.0f)->point.y; };
    EXPECT_NEAR(top(), 7.5f, 0.05f);
    upper.setEnabled(false);
    EXPECT_NEAR(top(), 5.5f, 0.05f);
}

}  // namespace
}  // namespace rf::test
