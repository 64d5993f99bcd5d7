/*
 * Checks that PlayerReset brings the farmer back to the state it was created in, both during the
 * first frame and after a level's worth of damage. The reset relies on start values captured
 * earlier, such as position, capsule radius and mesh scale, so capture must come before any reset.
 */
#include "farmer_scene.hpp"

namespace rf::game::test {
namespace {

using PlayerReset = FarmerScene;

TEST_F(PlayerReset, CreationCapturesBeforeAnEarlierCreatedComponentResets) {
    bool resetRan = false;
    // The hook must be set before the first frame, which is when it runs. Had the start values not
    // been captured by then, the reset would restore wrong ones.
    loaderHook->call = [&] {
        farmer->PlayerReset();
        resetRan = true;
    };
    frames(1);
    ASSERT_TRUE(resetRan);
    EXPECT_EQ(root->transform().position(), kStart);
    EXPECT_FLOAT_EQ(capsule->radius(), 0.5f);
    // The reset's zero must survive the rest of the frame, which without a reset shows 99.
    EXPECT_EQ(fenceQty->text(), "0");
    EXPECT_EQ(mesh->transform().localScale(), kMeshScale);
}

TEST_F(PlayerReset, FirstFrameShowsTheCarriedCount) {
    frames(1);
    EXPECT_EQ(fenceQty->text(), "99");
}

// Everything a fall, a kick or a hammer hit leaves behind.
TEST_F(PlayerReset, RestoresTheStartStateAfterMishaps) {
    frames(1);
    farmer->fenceSections = 45;
    stack->SetFenceAmount(45);
    label->transform().setLocalPosition({0.0f, 5.0f, 0.0f});
    label->setActive(false);
    capsule->setEnabled(false);
    capsule->setRadius(2.0f);
    mesh->transform().setLocalScale({1.2f, 0.3f, 1.2f});
    ASSERT_TRUE(farmer->SetPlayerAnimation(PlayerAnimationMode::Kicked));
    follow->StopFollow();
    frames(2);
    // Speed, placement and motion are spoiled after the last frame, so no step can alter them
    // before the reset.
    anim->speed = 0.0f;
    root->transform().setPosition({5.0f, 3.0f, 1.0f});
    root->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    body->setVelocity({3.0f, -8.0f, 0.0f});
    body->setAngularVelocity({0.0f, 2.0f, 0.0f});

    farmer->PlayerReset();

    // No frame runs between the reset and these checks, so everything must be restored within the
    // call itself.
    EXPECT_EQ(farmer->fenceSections, 0);
    EXPECT_EQ(fenceQty->text(), "0");
    EXPECT_EQ(label->transform().localPosition(), (Vec3{0.0f, kLabelY, 0.0f}));
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(stack->bundleCount(), 0);
    EXPECT_TRUE(capsule->enabled());
    EXPECT_FLOAT_EQ(capsule->radius(), 0.5f);
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Stop);
    // Stop after a reset plays at speed 1, unlike Stop after a joystick release, which leaves it
    // at 0.
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
    EXPECT_TRUE(follow->isFollowing());
    EXPECT_EQ(mesh->transform().localScale(), kMeshScale);
    EXPECT_TRUE(bundle->activeSelf());
    EXPECT_EQ(root->transform().position(), kStart);
    EXPECT_EQ(root->transform().rotation(), Quat::identity());
    EXPECT_EQ(body->velocity(), Vec3::zero());
    EXPECT_EQ(body->angularVelocity(), Vec3::zero());

    // Left alone, the reset farmer stays on its start cell.
    run(0.5);
    EXPECT_NEAR(root->transform().position().x, kStart.x, 1e-3f);
    EXPECT_NEAR(root->transform().position().y, kStart.y, 0.05f);
}

}  // namespace
}  // namespace rf::game::test
