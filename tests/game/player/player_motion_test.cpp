/*
 * Holds the joystick or places the farmer by hand, lets physics steps run, and checks position,
 * mode, playback speed, falling and the shadow. The joystick's deflection sets both the distance
 * walked per step and the playback speed, unless the current mode locks the farmer. Expected
 * distances are counted in steps, which run returns, and not in seconds.
 */
#include "farmer_scene.hpp"

namespace rf::game::test {
namespace {

using PlayerMotion = FarmerScene;

TEST_F(PlayerMotion, FullDeflectionWalksATenthPerStepAtFullPlaybackSpeed) {
    run(0.2);  // settle on the platform
    holdJoystick({400, 300}, {550, 300});
    // This frame gets the walk going before the starting point is taken.
    frames(1);
    const Vec3 before = root->transform().position();
    const int steps = run(0.3);
    const Vec3 after = root->transform().position();

    // 15 steps, for example, must carry the farmer 1.5 along x.
    EXPECT_NEAR(after.x - before.x, 0.1f * static_cast<float>(steps), 1e-3f);
    EXPECT_NEAR(after.z, before.z, 1e-5f);
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Walking);
    EXPECT_FLOAT_EQ(anim->speed, 2.2f);
    const Vec3 facing = root->transform().forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-4f);
    EXPECT_NEAR(facing.y, 0.0f, 1e-4f);
}

TEST_F(PlayerMotion, PlaybackSpeedFollowsHandleDistance) {
    // 75 is half of the 150 that gives full deflection, so playback halves from 2.2 to 1.1 and the
    // direction from 0.1 to 0.05.
    holdJoystick({400, 300}, {400, 375});  // half way up
    run(0.1);
    EXPECT_NEAR(anim->speed, 1.1f, 1e-5f);
    EXPECT_NEAR(farmer->movingDirection.z, 0.05f, 1e-6f);
    EXPECT_NEAR(root->transform().forward().z, 1.0f, 1e-4f);
}

TEST_F(PlayerMotion, ReleasingStopsAndFreezesTheAnimation) {
    holdJoystick({400, 300}, {550, 300});
    run(0.1);
    input.queueMouseUp(550, 300);
    frames(1);
    // The position is taken after the release frame, so that any last movement in it doesn't count
    // against the stop.
    const float x = root->transform().position().x;
    run(0.1);
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Stop);
    EXPECT_FLOAT_EQ(anim->speed, 0.0f);
    EXPECT_NEAR(root->transform().position().x, x, 1e-4f);
}

TEST_F(PlayerMotion, LockedModeIgnoresJoystickAndForcesPlaybackSpeedOne) {
    frames(1);
    ASSERT_TRUE(farmer->SetPlayerAnimation(PlayerAnimationMode::Sitting));
    holdJoystick({400, 300}, {550, 300});
    const float x = root->transform().position().x;
    anim->speed = 5.0f;
    // At least one step must have run, since it is a step that brings the speed from 5 back to 1.
    ASSERT_GT(run(0.1), 0);
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Sitting);
    EXPECT_NEAR(root->transform().position().x, x, 1e-4f);
}

// MakingFence doesn't lock the farmer: the next step replaces it with Stop, or with Walking if the
// joystick is held.
TEST_F(PlayerMotion, MakingFenceLastsOnlyUntilTheNextStep) {
    frames(1);
    ASSERT_TRUE(farmer->SetPlayerAnimation(PlayerAnimationMode::MakingFence));
    run(0.05);
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Stop);

    holdJoystick({400, 300}, {550, 300});
    ASSERT_TRUE(farmer->SetPlayerAnimation(PlayerAnimationMode::MakingFence));
    run(0.05);
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Walking);
}

// Walking +x off the end of the platform (x = 3): the front probe leaves first and the farmer
// keeps walking; it falls only once the back probe has left too.
TEST_F(PlayerMotion, WalkingOffTheEdgeFallsOnlyWhenBothProbesAreOff) {
    run(0.2);
    holdJoystick({400, 300}, {550, 300});
    bool sawFrontProbeOffWhileWalking = false;
    // The time limit ends the loop if the farmer never falls, and the mode check after it then
    // fails.
    while (farmer->currentAnimMode == PlayerAnimationMode::Walking && engine.time().time < 3.0) {
        const float frontX = farmer->goGroundCheck1->transform().position().x;
        const float backX = farmer->goGroundCheck2->transform().position().x;
        // Both probes are read before each frame, while the farmer is known to be walking still.
        if (frontX > 3.0f && backX < 3.0f) sawFrontProbeOffWhileWalking = true;
        frames(1);
    }
    EXPECT_TRUE(sawFrontProbeOffWhileWalking);
    ASSERT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Falling);
    EXPECT_GT(farmer->goGroundCheck2->transform().position().x, 3.0f);
    EXPECT_FLOAT_EQ(anim->speed, 1.0f);
    EXPECT_TRUE(traceTime("player_mode", "\"Falling\"").has_value());
    run(0.3);
    std::size_t floorLines = 0;
    for (const std::string& line : traceOf("log")) {
        floorLines += line.find("\"FLOOR DETECTED so falling\"") != std::string::npos ? 1 : 0;
    }
    // The line is logged once for the fall, not again in the steps of the 0.3 s that follow.
    EXPECT_EQ(floorLines, 1u);
}

TEST_F(PlayerMotion, StandingOverAGapNeverProbes) {
    frames(1);
    root->transform().setPosition({10.0f, 2.0f, 0.0f});  // nothing below but the kill floor
    run(0.5);
    // With no joystick held, the missing ground alone doesn't switch the farmer to Falling.
    EXPECT_EQ(farmer->currentAnimMode, PlayerAnimationMode::Stop);
    EXPECT_TRUE(traceOf("log").empty());
}

struct ShadowCase {
    float platformBelowModel;  // distance from the model down to the platform's top
    bool shown;
};

TEST_F(PlayerMotion, ShadowLiesOnAPlatformWithinReach) {
    body->setUseGravity(false);
    // The shadow's reach ends between 7.4 and 7.6. The last case repeats the first to show that a
    // hidden shadow comes back.
    const ShadowCase cases[] = {{1.25f, true}, {7.4f, true}, {7.6f, false}, {1.25f, true}};
    for (const ShadowCase& c : cases) {
        // The model sits kModelY above the root; the cubes' tops are at y = 1.
        root->transform().setPosition({1.0f, 1.0f + c.platformBelowModel - kModelY, 0.5f});
        // With gravity off and no speed left over, the model stays at the height the case asks
        // for.
        body->setVelocity(Vec3::zero());
        frames(2);
        EXPECT_EQ(shadow->activeSelf(), c.shown) << c.platformBelowModel;
        if (c.shown) {
            const Vec3 p = shadow->transform().position();
            EXPECT_NEAR(p.x, 1.0f, 1e-4f);
            // The shadow lies 0.05 above the platform's top at y = 1, whatever the model's height.
            EXPECT_NEAR(p.y, 1.05f, 1e-4f);
            EXPECT_NEAR(p.z, 0.5f, 1e-4f);
        }
    }
}

}  // namespace
}  // namespace rf::game::test
