/*
 * Runs a camera rig behind the farmer and checks its position and field of view against closed
 * formulas. SetUp measures the rig's offset and lifts both objects, so a test starts with no gap,
 * then opens one or sets a body speed. The expected values depend on physics steps, not frames, so
 * they use the count that run returns. The last test uses the plain scene, with gravity and
 * joystick.
 */
#include <cmath>

#include "farmer_scene.hpp"

namespace rf::game::test {
namespace {

// The farmer floats high above the platform with gravity off, so only the test moves it.
class CameraFollowTest : public FarmerScene {
protected:
    void SetUp() override {
        body->setUseGravity(false);
        frames(1);
        offset = rig->transform().position() - root->transform().position();
        root->transform().setPosition({0.0f, 30.0f, 0.0f});
        rig->transform().setPosition(root->transform().position() + offset);
    }
    [[nodiscard]] Vec3 desired() const { return root->transform().position() + offset; }

    Vec3 offset;
};

TEST_F(CameraFollowTest, ClosesAnEighthOfTheGapEachStep) {
    root->transform().setPosition(root->transform().position() + Vec3{8.0f, 0.0f, 0.0f});
    const int steps = run(0.2);
    ASSERT_GT(steps, 0);
    // Each step leaves 0.875 of the gap, so 8 becomes 7 after one step and 6.125 after two.
    const float left = 8.0f * std::pow(0.875f, static_cast<float>(steps));
    EXPECT_NEAR(desired().x - rig->transform().position().x, left, 1e-4f);
    EXPECT_NEAR(rig->transform().position().y, desired().y, 1e-4f);
    EXPECT_NEAR(rig->transform().position().z, desired().z, 1e-4f);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 60.0f);
}

TEST_F(CameraFollowTest, FastBodyWidensTheViewTowardsAThirdOfItsSpeed) {
    body->setVelocity({12.0f, 0.0f, 0.0f});
    const int steps = run(0.5);
    // The goal is 60 + 12 / 3 = 64, and each step closes a sixteenth of what remains: 60.25 after
    // the first.
    const float expected = 64.0f - 4.0f * std::pow(15.0f / 16.0f, static_cast<float>(steps));
    EXPECT_NEAR(lens->fieldOfView, expected, 1e-3f);

    body->setVelocity(Vec3::zero());  // slow again: the view stays wide
    const float wide = lens->fieldOfView;
    run(0.5);
    EXPECT_FLOAT_EQ(lens->fieldOfView, wide);
}

TEST_F(CameraFollowTest, StoppedRigStaysUntilFollowingStartsAgain) {
    follow->StopFollow();
    const Vec3 still = rig->transform().position();
    root->transform().setPosition(root->transform().position() + Vec3{4.0f, 0.0f, 0.0f});
    // Fast enough to widen the view if the rig were still following.
    body->setVelocity({0.0f, -12.0f, 0.0f});
    run(0.3);
    EXPECT_EQ(rig->transform().position(), still);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 60.0f);

    body->setVelocity(Vec3::zero());
    follow->StartFollow();
    run(0.1);
    EXPECT_NE(rig->transform().position(), still);
}

TEST_F(CameraFollowTest, SmoothSpeedIsClampedToOne) {
    follow->smoothSpeed = 3.0f;
    root->transform().setPosition(root->transform().position() + Vec3{5.0f, 0.0f, 0.0f});
    body->setVelocity({0.0f, 0.0f, 12.0f});
    ASSERT_GT(run(0.04), 0);
    // A factor of one closes the whole gap in a single step. The body moves along z meanwhile, so
    // only x is compared.
    EXPECT_NEAR(rig->transform().position().x, desired().x, 1e-4f);
    EXPECT_NEAR(lens->fieldOfView, 64.0f, 1e-4f);
}

}  // namespace

using CameraWhileWalking = FarmerScene;

TEST_F(CameraWhileWalking, WalkingDoesNotWidenTheView) {
    run(0.3);
    holdJoystick({400, 300}, {550, 300});
    run(0.3);
    ASSERT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Walking);
    EXPECT_FLOAT_EQ(lens->fieldOfView, 60.0f);
    // Shows that the rig did follow, so the unchanged view is not just that of a camera at rest.
    EXPECT_GT(rig->transform().position().x, 0.5f);
}

}  // namespace rf::game::test
