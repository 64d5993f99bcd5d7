/*
 * Checks when contact events are sent and what they carry. Each test puts a ContactLog on both
 * objects of a pair, advances the world by whole steps and then reads the logs. The cases are a
 * box landing on a floor, colliders taken away and brought back between steps, and an overlap of
 * two objects that physics does not move.
 */
#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace rf::test {
namespace {

using Collisions = PhysicsTest;

TEST_F(Collisions, BeginOncePerContactStartOnBothSidesWithNormalsTowardsEachSide) {
    BoxCollider& floor = staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& floorLog = floor.object().addComponent<ContactLog>();
    RigidBody& box = dynamicBox("Box", {0, 2, 0});
    auto& boxLog = box.object().addComponent<ContactLog>();
    steps(100);  // lands and rests

    // Both counts are fatal checks, since collisions[0] is read next. The references taken from
    // the logs point into vectors, so they must not be used once another contact begins and the
    // vectors may grow.
    ASSERT_EQ(boxLog.count("begin"), 1);
    ASSERT_EQ(floorLog.count("begin"), 1);
    const Collision& onBox = boxLog.collisions[0];
    const Collision& onFloor = floorLog.collisions[0];
    EXPECT_EQ(onBox.other, &floor);
    // The floor has a collider but no rigid body, so the box's side reports a null body.
    EXPECT_EQ(onBox.otherBody, nullptr);
    EXPECT_EQ(onFloor.other, box.object().getComponent<Collider>());
    EXPECT_EQ(onFloor.otherBody, &box);
    ASSERT_GT(onBox.contacts().size(), 0u);
    ASSERT_EQ(onFloor.contacts().size(), onBox.contacts().size());
    for (const ContactPoint& p : onBox.contacts()) {
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);  // out of the floor, towards the box
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    }
    for (const ContactPoint& p : onFloor.contacts()) EXPECT_NEAR(p.normal.y, -1.0f, 1e-4f);
    // The floor rises towards the falling box at its impact speed (about 5.4 m/s after 1.5 m).
    EXPECT_GT(onBox.relativeVelocity.y, 4.5f);
    EXPECT_LT(onFloor.relativeVelocity.y, -4.5f);

    // A second landing is a second contact start.
    box.transform().setPosition({0, 2, 0});
    steps(100);
    EXPECT_EQ(boxLog.count("begin"), 2);
    EXPECT_EQ(floorLog.count("begin"), 2);
}

TEST_F(Collisions, RemovalEndsContactsSilentlyAndReturnBeginsAnew) {
    BoxCollider& floor = staticBox("Floor", {0, -0.5f, 0}, {10, 1, 10});
    auto& floorLog = floor.object().addComponent<ContactLog>();
    RigidBody& box = dynamicBox("Box", {0, 0.5f, 0});
    auto& boxLog = box.object().addComponent<ContactLog>();
    Collider& boxCollider = *box.object().getComponent<Collider>();
    steps(50);
    ASSERT_EQ(boxLog.count("begin"), 1);

    // Switching the collider off and on takes the contact away without an entry. The next step
    // finds the touching pair afresh and reports a second begin on both sides.
    boxCollider.setEnabled(false);
    boxCollider.setEnabled(true);
    EXPECT_EQ(boxLog.entries.size(), 1u);
    steps(1);
    EXPECT_EQ(boxLog.count("begin"), 2);
    EXPECT_EQ(floorLog.count("begin"), 2);

    // This destroys the floor's object along with its ContactLog, so floorLog must not be read
    // from here on.
    scene.destroyImmediate(floor);
    steps(1);
    EXPECT_EQ(boxLog.entries.size(), 2u);
    EXPECT_LT(box.velocity().y, 0.0f);  // woken, and falling
}

TEST_F(Collisions, TwoBodiesThatNothingMovesNeverCollide) {
    auto& aLog = staticBox("Static", {0, 0, 0}, {1, 1, 1}).object().addComponent<ContactLog>();
    // The lift's centre lies on the top face of the static box (y = 0.5), so the two overlap from
    // the start. The logs stay empty because one is static and the other kinematic.
    SceneObject& lift = object("Lift", {0, 0.5f, 0});
    lift.addComponent<BoxCollider>();
    lift.addComponent<RigidBody>().setKinematic(true);
    auto& liftLog = lift.addComponent<ContactLog>();
    steps(10);
    EXPECT_TRUE(aLog.entries.empty());
    EXPECT_TRUE(liftLog.entries.empty());
}

}  // namespace
}  // namespace rf::test
