#include <gtest/gtest.h>

#include <cstring>
#include <limits>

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
    const Quat manual = Quat::angleAxis(40, Vec3::up()) * Quat::angleAxis(30, Vec3::right()) *
                        Quat::angleAxis(50, Vec3::forward());
    const Vec3 v{0.3f, -0.5f, 0.8f};
    expectNear(combined * v, manual * v);
}

TEST(Rotation, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{10, 20, 30}, {0, 350, 0}, {-45, 0, 0}, {80, 200, 15}, {0, 0, 270}};
    for (const Vec3& angles : cases) {
        const Quat q = Quat::euler(angles);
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
    TreeFixture() {
        parent.transform().setLocalPosition({10, 0, 0});
        parent.transform().setLocalEulerAngles({0, 90, 0});
        parent.transform().setLocalScale({2, 2, 2});
        child.transform().setLocalPosition({0, 0, 1});
    }
};

TEST_F(TreeFixture, WorldPlacementComesFromTheParentChain) {
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().forward(), Vec3::right());
    expectNear(child.transform().lossyScale(), {2, 2, 2});
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {0, 2, 0});
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
}

TEST_F(TreeFixture, ReparentingKeepsOrResetsTheWorldPlacement) {
    SceneObject& other = engine.scene().createObject("Other");
    other.transform().setLocalPosition({0, 5, 0});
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
    eye.transform().lookAt({0, 0, -5});
    expectNear(eye.transform().forward(), {0, 0, -1});
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// The plain walk: the parent's frame first, then this level's placement undone, every level.
Vec3 referenceInverse(const SceneObject& object, const Vec3& world) {
    const Transform& t = object.transform();
    const Vec3 inParent = object.parent() ? referenceInverse(*object.parent(), world) : world;
    const Vec3 turned = t.localRotation().inverse() * (inParent - t.localPosition());
    auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; };
    const Vec3& s = t.localScale();
    return {div(turned.x, s.x), div(turned.y, s.y), div(turned.z, s.z)};
}

bool sameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// Identity levels are skipped where that is exact: the result must match the full walk to the
// bit, signed zeros and infinities included, or falling bodies would land a rounding apart.
TEST(InverseTransformPoint, MatchesTheFullWalkToTheBit) {
    Engine engine;
    Scene& scene = engine.scene();
    SceneObject& top = scene.createObject("Top");  // identity
    SceneObject& turned = scene.createObject("Turned", &top);
    turned.transform().setLocalEulerAngles({0, 180, 0});
    SceneObject& negativeZero = scene.createObject("NegativeZero", &turned);
    negativeZero.transform().setLocalPosition({-0.0f, 0.0f, -0.0f});
    SceneObject& scaled = scene.createObject("Scaled", &negativeZero);
    scaled.transform().setLocalScale({2, 1, 0.5f});
    SceneObject* deepest = &scaled;
    for (int i = 0; i < 20; ++i) deepest = &scene.createObject("Deep", deepest);  // past the chain buffer
    deepest->transform().setLocalPosition({0.25f, -3, 7});

    const float inf = std::numeric_limits<float>::infinity();
    const Vec3 points[] = {{1.5f, -2.25f, 3}, {0, 0, 0}, {-0.0f, 0, -0.0f}, {0, 4, -0.0f},
                           {inf, 1, 1}, {1e-30f, -1e30f, 7}};
    for (const SceneObject* object : {&top, &turned, &negativeZero, &scaled, deepest}) {
        for (const Vec3& p : points) {
            EXPECT_TRUE(sameBits(object->transform().inverseTransformPoint(p), referenceInverse(*object, p)))
                << object->name() << " at " << p.x << ", " << p.y << ", " << p.z;
        }
    }
}

}  // namespace
}  // namespace rf
