#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>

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
    steps(1);                 // layers take effect at a step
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

// The world looks only at static colliders whose object's placement or layer changed: each kind of
// change has to reach it, through a parent too, and one that keeps moving is followed every step.
TEST_F(PhysicsTest, StaticCollidersFollowTheirParentsLayersAndOwnMovesAtTheNextStep) {
    constexpr LayerMask kA = LayerTable::bit(3);
    constexpr LayerMask kB = LayerTable::bit(4);
    SceneObject& zone = object("Zone", {0, 0, 0});
    SceneObject& holder = scene.createObject("Holder", &zone);
    auto& carried = scene.createObject("Carried", &holder).addComponent<BoxCollider>(Vec3::one());
    auto& relayered = staticBox("Relayered", {0, 0, 4}, {1, 1, 1});
    auto& slider = staticBox("Slider", {0, 0, 8}, {1, 1, 1});
    auto& dropped = staticBox("Dropped", {0, 0, 12}, {1, 1, 1});
    for (Collider* c : std::initializer_list<Collider*>{&carried, &relayered, &slider, &dropped})
        c->object().setLayer(3);
    steps(1);
    const auto hitAlongX = [&](float z, LayerMask mask) -> const Collider* {
        const std::optional<RayHit> hit = world.raycast({-10, 0, z}, {1, 0, 0}, 30, mask);
        return hit ? hit->collider : nullptr;
    };
    ASSERT_EQ(hitAlongX(0, kA), &carried);

    zone.transform().setLocalPosition({0, 0, 2});  // two levels up
    relayered.object().setLayer(4);
    dropped.transform().setPosition({0, 0, 14});
    scene.destroyImmediate(dropped);  // moved, then gone before the step
    steps(1);
    EXPECT_EQ(hitAlongX(0, kA), nullptr);
    EXPECT_EQ(hitAlongX(2, kA), &carried);
    EXPECT_EQ(hitAlongX(4, kA), nullptr);
    EXPECT_EQ(hitAlongX(4, kB), &relayered);
    EXPECT_EQ(hitAlongX(14, kA), nullptr);

    // Moved every step, then left alone past the second in which it settles back to static.
    for (int i = 1; i <= 10; ++i) {
        slider.transform().setPosition({0, 0, 8.0f + 0.5f * static_cast<float>(i)});
        steps(1);
        EXPECT_EQ(hitAlongX(8.0f + 0.5f * static_cast<float>(i), kA), &slider) << "step " << i;
    }
    steps(60);
    slider.transform().setPosition({0, 0, 20});
    steps(1);
    EXPECT_EQ(hitAlongX(20, kA), &slider);

    // A floor moved once is kinematic until it has been still for a second, and then static
    // again, so that a body resting on it may fall asleep.
    auto& floor = staticBox("Floor", {0, -10.5f, 0}, {6, 1, 6});
    RigidBody& body = dynamicBox("Body", {0, -9.75f, 0}, {0.5f, 0.5f, 0.5f});
    steps(1);
    floor.transform().setPosition({0, -10.45f, 0});
    steps(300);
    EXPECT_TRUE(body.isSleeping());
}

}  // namespace
}  // namespace rf::test
