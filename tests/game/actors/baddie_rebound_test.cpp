// The rebound: on each collision with anything but the farmer, while the baddie runs free and has
// not begun a kick, a small push of (r − n) for one physics step and a turn to face its travel.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/random.hpp"
#include "engine/physics/collision.hpp"
#include "tests/game/actors/baddie_scene.hpp"

namespace rf::game::test::baddie {
namespace {

class BaddieRebound : public BaddieScene {
protected:
    BaddieRebound() {
        SceneObject& wall = make("Wall");
        wall.transform().setPosition(kFarAway + Vec3{0.0f, 0.0f, -30.0f});
        wallCollider = &wall.addComponent<BoxCollider>(Vec3{1.0f, 1.0f, 1.0f});
    }

    // The engine delivers a collision of the baddie with `other`, first contact normal `n`.
    void collide(Collider& other, const Vec3& n) {
        Collision collision;
        collision.thisCollider = baddieObject->getComponent<CapsuleCollider>();
        collision.other = &other;
        collision.points[0].normal = n;
        collision.pointCount = 1;
        ComponentEvents::collisionBegin(*baddie, collision);
    }
    // True when nothing was drawn from the engine's random numbers since `before` was copied.
    [[nodiscard]] bool nothingDrawnSince(Random before) {
        Random now = engine.random();
        return now.next() == before.next();
    }

    BoxCollider* wallCollider = nullptr;
};

TEST_F(BaddieRebound, PushesByRMinusNormalForOneStep) {
    addBaddie(kFarAway);
    baddieRb->setMass(2.0f);
    frames(2);
    const Vec3 v0{3.0f, 0.0f, 1.0f};
    baddieRb->setVelocity(v0);
    const Vec3 n{-0.6f, 0.0f, 0.8f};

    Random expected = engine.random();
    const int rx = expected.range(-1, 1);  // rx, ry, rz in that order
    const int ry = expected.range(-1, 1);
    const int rz = expected.range(-1, 1);
    collide(*wallCollider, n);
    EXPECT_TRUE(nothingDrawnSince(expected));  // exactly three draws

    framesOf(kStepFrame, 1);
    const Vec3 force{static_cast<float>(rx) - n.x, static_cast<float>(ry) - n.y, static_cast<float>(rz) - n.z};
    const Vec3 v1 = v0 + force * (Engine::kFixedStep / 2.0f);
    EXPECT_NEAR(baddieRb->velocity().x, v1.x, 1e-4f);
    EXPECT_NEAR(baddieRb->velocity().y, v1.y, 1e-4f);
    EXPECT_NEAR(baddieRb->velocity().z, v1.z, 1e-4f);

    framesOf(kStepFrame, 1);  // the force acted for that one step only
    EXPECT_NEAR(baddieRb->velocity().x, v1.x, 1e-4f);
    EXPECT_NEAR(baddieRb->velocity().y, v1.y, 1e-4f);
    EXPECT_NEAR(baddieRb->velocity().z, v1.z, 1e-4f);
}

TEST_F(BaddieRebound, EachAxisIsPushedByMinusOneOrZeroNeverPlusOne) {
    addBaddie(kFarAway);
    frames(2);
    std::set<int> seen[3];
    for (int i = 0; i < 40; ++i) {
        baddieRb->setVelocity(Vec3::zero());
        collide(*wallCollider, Vec3::zero());
        framesOf(kStepFrame, 1);
        const Vec3 r = baddieRb->velocity() / Engine::kFixedStep;
        const float axes[3] = {r.x, r.y, r.z};
        for (int a = 0; a < 3; ++a) {
            const int rounded = static_cast<int>(std::lround(axes[a]));
            EXPECT_NEAR(axes[a], static_cast<float>(rounded), 1e-3f);
            seen[a].insert(rounded);
        }
    }
    for (const auto& values : seen) EXPECT_EQ(values, (std::set<int>{-1, 0}));
}

TEST_F(BaddieRebound, TurnsToFaceItsTravelAfterTheRebound) {
    addBaddie(kFarAway);
    frames(2);
    ASSERT_FALSE(tweens.isTweening(*baddieObject));
    const Vec3 travel{-2.0f, 0.0f, 2.0f};
    baddieRb->setVelocity(travel);
    collide(*wallCollider, Vec3{0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(tweens.isTweening(*baddieObject));
    run(0.55);
    EXPECT_FALSE(tweens.isTweening(*baddieObject));
    EXPECT_LT(angleBetween(baddieObject->transform().localRotation(), Quat::lookRotation(travel, Vec3::up())),
              0.1f);
}

TEST_F(BaddieRebound, AStillBaddieGetsThePushButNoTurn) {
    addBaddie(kFarAway);
    frames(2);
    collide(*wallCollider, Vec3::zero());
    EXPECT_FALSE(tweens.isTweening(*baddieObject));
}

TEST_F(BaddieRebound, TheFarmerIsNoReboundSurface) {
    addBaddie(kFarAway);
    frames(2);
    const Vec3 v0{1.0f, 0.0f, 0.0f};
    baddieRb->setVelocity(v0);
    const Random before = engine.random();
    collide(*capsule, Vec3{0.0f, 0.0f, 1.0f});  // the farmer's collider, on "Player"
    EXPECT_TRUE(nothingDrawnSince(before));
    EXPECT_FALSE(tweens.isTweening(*baddieObject));
    framesOf(kStepFrame, 1);
    EXPECT_NEAR(baddieRb->velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(baddieRb->velocity().z, 0.0f, 1e-5f);
}

TEST_F(BaddieRebound, NoPushNorTurnOnceCaptured) {
    addBaddie(kFarAway);
    addFenceRing(ringOrigin());
    untilFirstPhysicsStep();
    ASSERT_EQ(baddie->animationMode(), BaddieAnimationMode::Captured);
    baddieRb->setVelocity({1.0f, 0.0f, 0.0f});
    const Random before = engine.random();
    collide(*wallCollider, Vec3{0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(nothingDrawnSince(before));
    EXPECT_FALSE(tweens.isTweening(*baddieObject));
    framesOf(kStepFrame, 1);  // the second step: no ring test
    EXPECT_NEAR(baddieRb->velocity().x, 1.0f, 1e-5f);
    EXPECT_NEAR(baddieRb->velocity().z, 0.0f, 1e-5f);
}

TEST_F(BaddieRebound, NoPushNorTurnWhileKicking) {
    addBaddie(kFarAway);
    frames(2);
    baddie->HitPlayer(*root, *stack, *farmer);
    run(0.3);  // the turn toward the farmer is over
    ASSERT_EQ(baddie->animationMode(), BaddieAnimationMode::Kicking);
    ASSERT_FALSE(tweens.isTweening(*baddieObject));
    const Random before = engine.random();
    collide(*wallCollider, Vec3{0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(nothingDrawnSince(before));
    EXPECT_FALSE(tweens.isTweening(*baddieObject));
}

TEST_F(BaddieRebound, NoPushOnceTheKickHasBegunEvenWhileStillRunning) {
    addBaddie(kFarAway);
    frames(2);
    baddie->HitPlayer(*root, *stack, *farmer);
    ASSERT_EQ(baddie->animationMode(), BaddieAnimationMode::Running);  // Kicking only at 0.1 s
    const Random before = engine.random();
    collide(*wallCollider, Vec3{0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(nothingDrawnSince(before));
}

TEST_F(BaddieRebound, AWallSendsItBackAndItTurnsAround) {
    addBaddie(kFarAway);
    SceneObject& wall = make("NearWall");
    wall.transform().setPosition(kFarAway + Vec3{3.0f, 0.0f, 0.0f});
    wall.addComponent<BoxCollider>(Vec3{0.5f, 4.0f, 4.0f});
    frames(2);
    baddieRb->setVelocity({4.0f, 0.0f, 0.0f});
    run(1.0);                                  // reaches the wall after about 0.6 s
    EXPECT_LT(baddieRb->velocity().x, -3.9f);  // the material keeps the speed
    run(0.5);
    EXPECT_GT(dot(baddieObject->transform().forward(), Vec3{-1.0f, 0.0f, 0.0f}), 0.999f);
}

}  // namespace
}  // namespace rf::game::test::baddie
