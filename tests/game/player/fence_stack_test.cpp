/*
 * Drives the farmer's pile of bundles through SetFenceAmount, ResetStack and SpillOnFloor, and
 * checks how many bundles it holds, how they are placed and how long they live. Bundles are
 * children of goStackParent in stacking order, so child 0 is the bottom one and removal starts at
 * the top. The tests separate leaving the pile, which is immediate, from being destroyed, which
 * comes later and is watched through Ref handles.
 */
#include "farmer_scene.hpp"

namespace rf::game::test {
namespace {

using FenceStack = FarmerScene;

struct AmountCase {
    int from;
    int to;
    int bundles;
};

TEST_F(FenceStack, OneBundlePerTenSections) {
    frames(1);
    // The count is the amount divided by ten, rounded down: 19 to 42 grows the pile from 1 bundle
    // to 4, and 20 to 19 drops one. A negative amount such as -5 leaves an empty pile.
    const AmountCase cases[] = {
        {0, 9, 0}, {0, 10, 1}, {0, 25, 2}, {20, 19, 1}, {10, 9, 0}, {35, 0, 0}, {19, 42, 4}, {10, -5, 0},
    };
    for (const AmountCase& c : cases) {
        stack->ResetStack();
        stack->SetFenceAmount(c.from);
        frames(1);
        stack->SetFenceAmount(c.to);
        EXPECT_EQ(stack->bundleCount(), c.bundles) << c.from << " -> " << c.to;
    }
}

TEST_F(FenceStack, NewBundlesStackUpAndBounceToFullSize) {
    frames(1);
    // Set before the bundles are made, because it spaces them: with 0.5 the three sit at heights
    // 0, 0.5 and 1.
    stack->stackerHeight = 0.5f;
    stack->SetFenceAmount(30);
    SceneObject& pile = *stack->goStackParent;
    ASSERT_EQ(pile.childCount(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Transform& t = pile.child(i).transform();
        EXPECT_EQ(t.localPosition(), (Vec3{0.0f, 0.5f * static_cast<float>(i), 0.0f}));
        EXPECT_EQ(t.localRotation(), Quat::identity());
        // No frame has run since the bundles were made, so the bounce is still at its starting
        // scale.
        EXPECT_EQ(t.localScale(), (Vec3{0.2f, 0.2f, 0.2f}));
    }
    run(0.25);
    const float midway = pile.child(0).transform().localScale().x;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 1.0f);
    run(0.25);
    EXPECT_EQ(pile.child(2).transform().localScale(), Vec3::one());
}

TEST_F(FenceStack, SameAmountChangesNothing) {
    frames(1);
    stack->SetFenceAmount(20);
    run(0.6);
    SceneObject* bottom = &stack->goStackParent->child(0);
    // 20 and 27 both give two bundles, so neither a new object nor a new tween may appear.
    const std::size_t tweening = tweens.activeCount();
    stack->SetFenceAmount(27);
    EXPECT_EQ(stack->bundleCount(), 2);
    EXPECT_EQ(&stack->goStackParent->child(0), bottom);
    EXPECT_EQ(tweens.activeCount(), tweening);
}

TEST_F(FenceStack, RemovedBundleVanishesAtOnceAndIsFreedLater) {
    frames(1);
    stack->SetFenceAmount(20);
    frames(1);
    // A Ref turns false once its object is destroyed, so it can be tested after that, unlike a
    // plain pointer.
    const Ref<SceneObject> top = &stack->goStackParent->child(1);
    stack->SetFenceAmount(19);
    ASSERT_TRUE(top);
    EXPECT_FALSE(top->isDescendantOf(*stack->goStackParent));
    EXPECT_FALSE(top->activeSelf());
    frames(3);
    EXPECT_TRUE(top);
    run(0.1);
    EXPECT_FALSE(top);
}

TEST_F(FenceStack, ResetDestroysEveryBundleAtTheEndOfTheFrame) {
    frames(1);
    stack->ResetStack();  // empty: nothing to do
    stack->SetFenceAmount(30);
    frames(1);
    const Ref<SceneObject> bottom = &stack->goStackParent->child(0);
    stack->ResetStack();
    EXPECT_EQ(stack->bundleCount(), 0);
    EXPECT_TRUE(bottom);
    frames(1);
    EXPECT_FALSE(bottom);
}

TEST_F(FenceStack, SpillThrowsEveryBundleAwayAndClearsThemAfterFiveSeconds) {
    frames(1);
    stack->SetFenceAmount(30);
    run(0.6);
    std::vector<Ref<SceneObject>> bodies;
    std::vector<Vec3> placed;
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject& bundleRoot = stack->goStackParent->child(i);
        // The physics body goes on the bundle root's child, so that child is tracked, while the
        // root's position is noted to show that it is detached without moving.
        bodies.emplace_back(&bundleRoot.child(0));
        placed.push_back(bundleRoot.transform().position());
    }

    stack->SpillOnFloor(root->transform().position());
    EXPECT_EQ(stack->bundleCount(), 0);
    for (std::size_t i = 0; i < 3; ++i) {
        SceneObject& bundleBody = *bodies[i];
        EXPECT_FALSE(bundleBody.isDescendantOf(*root));
        EXPECT_EQ(bundleBody.parent()->transform().position(), placed[i]);
        ASSERT_NE(bundleBody.getComponent<RigidBody>(), nullptr);
        EXPECT_NE(bundleBody.getComponent<BoxCollider>(), nullptr);
    }
    // The bottom two lie within the push's radius of the farmer's centre and fly up and away.
    EXPECT_GT(bodies[0]->getComponent<RigidBody>()->velocity().y, 1.0f);
    EXPECT_GT(bodies[1]->getComponent<RigidBody>()->velocity().y, 1.0f);

    run(4.9);
    EXPECT_TRUE(bodies[0]);
    run(0.2);
    for (const Ref<SceneObject>& b : bodies) EXPECT_FALSE(b);
}

}  // namespace
}  // namespace rf::game::test
