/*
 * Pins down the rotation conventions and checks how world placements follow from local ones along
 * the parent chain. The rotation tests turn known vectors and compare the results. The tree tests
 * share one moved, turned and scaled parent, then change, reparent or read placements and compare
 * them with values worked out from that setup.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"

namespace rf {
namespace {

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Rotation, PositiveYawTurnsForwardTowardsRight) {
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    // Pitch 90 tips forward down; roll 90 turns right to up.
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), {0, -1, 0});
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
}

TEST(Rotation, EulerAppliesZThenXThenY) {
    const Quat combined = Quat::euler(30, 40, 50);
    // In a product the rightmost factor acts on the vector first, so the roll about forward comes
    // first and the yaw about up last. The test vector lies on no axis, so a wrong order would
    // show.
    const Quat manual = Quat::angleAxis(40, Vec3::up()) * Quat::angleAxis(30, Vec3::right()) *
                        Quat::angleAxis(50, Vec3::forward());
    const Vec3 v{0.3f, -0.5f, 0.8f};
    expectNear(combined * v, manual * v);
}

TEST(Rotation, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 350, 0}, {-45, 0, 0}, {80, 200, 15}, {0, 0, 270}};
    for (const Vec3& angles : cases) {
        const Quat q = Quat::euler(angles);
        // Angles may come back in another form, such as 315 for -45, so the rotations are compared
        // and not the numbers.
        const Quat back = Quat::euler(q.eulerAngles());
        EXPECT_LT(angleBetween(q, back), 0.05f) << angles.x << " " << angles.y << " " << angles.z;
        const Vec3 e = q.eulerAngles();
        for (float c : {e.x, e.y, e.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
    }
}

TEST(Rotation, LookRotationPointsForwardAlongTheDirection) {
    // The direction {0, 1, 0} is parallel to the up vector, so up cannot settle the roll, yet
    // forward must still come out right.
    const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {0, 1, 0}, {-0.3f, -0.2f, 0.9f}};
    for (const Vec3& d : dirs) {
        const Quat q = Quat::lookRotation(d, Vec3::up());
        expectNear(q * Vec3::forward(), d.normalized());
    }
    // The up vector is kept when it is perpendicular.
    expectNear(Quat::lookRotation({1, 0, 0}, {0, 0, 1}) * Vec3::up(), {0, 0, 1});
}

struct TreeFixture : ::testing::Test {
    Engine engine;
    SceneObject& parent = engine.scene().createObject("Parent");
    SceneObject& child = engine.scene().createObject("Child", &parent);
    // The body runs after the member initializers, so both objects exist. A child point is scaled
    // by 2, turned by yaw 90 and then moved 10 along x.
    TreeFixture() {
        parent.transform().setLocalPosition({10, 0, 0});
        parent.transform().setLocalEulerAngles({0, 90, 0});
        parent.transform().setLocalScale({2, 2, 2});
        child.transform().setLocalPosition({0, 0, 1});
    }
};

TEST_F(TreeFixture, WorldPlacementComesFromTheParentChain) {
    // Local (0, 0, 1) scales to (0, 0, 2), turns to (2, 0, 0) and moves to (12, 0, 0).
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), Vec3::right());
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().setPosition({10, 4, 0});
    // Taking the parent's position from (10, 4, 0) leaves (0, 4, 0), which lies on the yaw axis
    // and does not turn; halving it gives (0, 2, 0).
    expectNear(child.transform().localPosition(), {0, 2, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TreeFixture, ReparentingKeepsOrResetsTheWorldPlacement) {
    SceneObject& other = engine.scene().createObject("Other");
    other.transform().setLocalPosition({0, 5, 0});
    // True keeps the world placement, so the local values must change. False, used below, keeps
    // the local values and lets the object move in the world.
    child.setParent(&other, true);
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), Vec3::right());
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    EXPECT_EQ(other.childCount(), 1u);
    EXPECT_EQ(parent.childCount(), 0u);

    SceneObject& second = engine.scene().createObject("Second", &parent);
    second.transform().setLocalPosition({0, 0, 1});
    second.setParent(&other, false);
    expectNear(second.transform().localPosition(), {0, 0, 1});
    expectNear(second.transform().position(), {0, 5, 1});
}

// World placements are kept between reads: every change above an object must still show.
TEST_F(TreeFixture, KeptWorldPlacementsFollowEveryChangeAbove) {
    SceneObject& grandchild = engine.scene().createObject("Grandchild", &child);
    grandchild.transform().setLocalPosition({0, 1, 0});
    expectNear(grandchild.transform().position(), {12, 2, 0});
    // The position was read just before, so a world placement is already kept. Moving an object
    // two levels up must still change the version.
    const auto before = grandchild.transform().version();

    parent.transform().setLocalPosition({0, 0, 0});
    EXPECT_NE(grandchild.transform().version(), before);
    expectNear(grandchild.transform().position(), {2, 2, 0});
    parent.transform().setLocalEulerAngles({0, 0, 0});
    expectNear(grandchild.transform().position(), {0, 2, 2});
    expectNear(grandchild.transform().forward(), Vec3::forward());
    parent.transform().setLocalScale({1, 1, 1});
    expectNear(grandchild.transform().lossyScale(), {1, 1, 1});

    SceneObject& other = engine.scene().createObject("Other");
    other.transform().setLocalPosition({0, 5, 0});
    child.setParent(&other, false);
    // With no turn or scale left above it, the local positions simply add up: (0, 5, 0) + (0, 0,
    // 1) + (0, 1, 0).
    expectNear(grandchild.transform().position(), {0, 6, 1});

    // Reading a kept placement gives the same bits as working it out afresh.
    const Vec3 kept = grandchild.transform().position();
    const Vec3 fresh = other.transform().transformPoint(child.transform().localPosition() +
                                                        grandchild.transform().localPosition());
    EXPECT_EQ(kept, fresh);
}

TEST_F(TreeFixture, LookAtTurnsTowardsATarget) {
    SceneObject& eye = engine.scene().createObject("Eye");
    eye.transform().setPosition({0, 0, 0});
    // The target lies straight behind the default forward, so this asks for a half turn.
    eye.transform().lookAt({0, 0, -5});
    expectNear(eye.transform().forward(), {0, 0, -1});
}

}  // namespace
}  // namespace rf
