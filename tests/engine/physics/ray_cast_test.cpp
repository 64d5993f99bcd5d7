#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace rf::test {
namespace {

class RayCasts : public PhysicsTest {
protected:
    // Along +x: a trigger at 1 and solid unit boxes at 2 and 6 on layer A, a box at 4 on layer B,
    // and a body with two colliders at 10 (its right one at 11) on layer C.
    static constexpr LayerMask kA = LayerTable::bit(3);
    static constexpr LayerMask kB = LayerTable::bit(4);
    static constexpr LayerMask kC = LayerTable::bit(31);

    RayCasts() {
        onLayer(staticBox("Trigger", {1, 0, 0}, {0.5f, 2, 2}, true), 3);
        onLayer(near, 3);
        onLayer(middle, 4);
        onLayer(far, 3);
        SceneObject& pair = object("Pair", {10, 0, 0});
        pair.setLayer(31);
        pair.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f}, Vec3{0, 0, 0});
        right = &pair.addComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f}, Vec3{1, 0, 0});
        pair.addComponent<RigidBody>().setUseGravity(false);
    }

    static void onLayer(Collider& c, int layer) { c.object().setLayer(layer); }

    BoxCollider& near = staticBox("Near", {2, 0, 0}, {1, 1, 1});
    BoxCollider& middle = staticBox("Middle", {4, 0, 0}, {1, 1, 1});
    BoxCollider& far = staticBox("Far", {6, 0, 0}, {1, 1, 1});
    BoxCollider* right = nullptr;
};

TEST_F(RayCasts, NearestSolidColliderOnTheMaskWithinTheLength) {
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        float length;
        LayerMask mask;
        const Collider* hit;  // null: a miss
        float distance;
    };
    const Case cases[] = {
        {"the trigger in front is passed", {0, 0, 0}, {1, 0, 0}, 20, kA, &near, 1.5f},
        {"nearest on the mask", {0, 0, 0}, {2, 0, 0}, 20, kA | kB, &near, 1.5f},
        {"colliders off the mask are passed", {0, 0, 0}, {1, 0, 0}, 20, kB, &middle, 3.5f},
        {"short of the first face", {0, 0, 0}, {1, 0, 0}, 1.4f, kA, nullptr, 0},
        {"no layer of the mask", {0, 0, 0}, {1, 0, 0}, 20, LayerTable::bit(5), nullptr, 0},
        {"starting inside misses that collider", {2, 0, 0}, {1, 0, 0}, 20, kA, &far, 3.5f},
        {"a body's second collider", {11, 5, 0}, {0, -1, 0}, 20, kC, right, 4.75f},
    };
    steps(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<RayHit> hit = world.raycast(c.origin, c.direction, c.length, c.mask);
        if (c.hit == nullptr) {
            EXPECT_FALSE(hit.has_value());
            continue;
        }
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->collider, c.hit);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        const Vec3 unit = c.direction.normalized();
        EXPECT_NEAR(distance(hit->point, c.origin + unit * c.distance), 0.0f, 1e-3f);
        EXPECT_NEAR(dot(hit->normal, unit), -1.0f, 1e-4f);  // these rays meet faces head on
    }
}

TEST_F(RayCasts, MovedAndResizedCollidersAreHitWhereTheyNowAre) {
    steps(1);  // layers take effect at a step
    near.setSize({3, 1, 1});  // a resize shows at once
    std::optional<RayHit> hit = world.raycast({0, 0, 0}, {1, 0, 0}, 20, kA);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 0.5f, 1e-3f);
    near.transform().setPosition({0, 0, 5});  // a move shows after the next step
    steps(1);
    hit = world.raycast({0, 0, 0}, {1, 0, 0}, 20, kA);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &far);
}

}  // namespace
}  // namespace rf::test
