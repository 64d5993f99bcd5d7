/*
 * Poses as poseRig gives them for live animation controllers. Each test adds controllers to a real
 * engine, runs it at 60 frames a second, and only then asks for the pose, since stride and blends
 * move with the frames. Most checks are bounds on a sign or a size, so a pose can be tuned a
 * little without touching them.
 */
#include "engine/render/rig_pose.hpp"

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/fx/animation_controller.hpp"

namespace rf {
namespace {

class RigPoseTest : public testing::Test {
protected:
    // The tests keep the returned reference while further controllers are added, so a component
    // has to stay where it is in memory when others are created.
    AnimationController& controller(const std::string& rig, float speed = 1.0f) {
        auto& c = engine.scene().createObject(rig).addComponent<AnimationController>();
        c.rig = rig;
        c.speed = speed;
        return c;
    }
    // Rounds to whole frames: 0.15 s gives 9. Without the added half, a product just under a whole
    // number would lose a frame.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) engine.frame(1.0 / 60.0);
    }
    Engine engine;
};

TEST_F(RigPoseTest, TheWalkSwingsLegsAndArmsOppositelyAndFollowsTheClock) {
    auto& farmer = controller("farmer");
    run(0.15f);  // part of a stride in
    const RigPose pose = poseRig(farmer);
    const float left = pose.bone(Bone::LegL).rotation.x;
    EXPECT_GT(std::abs(left), 10.0f);
    EXPECT_FLOAT_EQ(pose.bone(Bone::LegR).rotation.x, -left);
    // Opposite signs make the product negative whichever leg is in front.
    EXPECT_LT(pose.bone(Bone::ArmL).rotation.x * left, 0.0f) << "an arm swings against its leg";

    // Speed 0 stops the clock and the stride: the farmer stands straight.
    farmer.speed = 0.0f;
    run(0.1f);
    EXPECT_FLOAT_EQ(poseRig(farmer).bone(Bone::LegL).rotation.x, 0.0f);
}

TEST_F(RigPoseTest, AFlagBlendsItsPoseInAndOutOverTheBlendTime) {
    auto& farmer = controller("farmer", 1.0f);
    run(0.1f);
    farmer.setBool("isFalling", true);
    // No frame has run since the flag was set, so this still has to be close to the walking arm.
    const float start = poseRig(farmer).bone(Bone::ArmL).rotation.x;
    EXPECT_GT(start, -60.0f) << "no snap on the frame the flag changes";
    run(kPoseBlendSeconds + 0.05f);
    EXPECT_LT(poseRig(farmer).bone(Bone::ArmL).rotation.x, -140.0f) << "arms up while falling";
    farmer.setBool("isFalling", false);
    run(kPoseBlendSeconds + 0.05f);
    EXPECT_GT(poseRig(farmer).bone(Bone::ArmL).rotation.x, -60.0f);
}

TEST_F(RigPoseTest, EachRigHasItsOwnPosesAndUnknownRigsRest) {
    auto& kicked = controller("farmer");
    kicked.setBool("isKicked", true);
    auto& captured = controller("baddie");
    captured.setBool("isCaptured", true);
    auto& kicking = controller("baddie");
    kicking.setBool("isKicking", true);
    auto& other = controller("windmill");
    run(0.3f);
    EXPECT_LT(poseRig(kicked).rootRotation.x, -20.0f) << "a kicked farmer is thrown back";
    EXPECT_LT(poseRig(captured).bone(Bone::ArmR).rotation.x, -140.0f) << "a captured baddie waves";
    EXPECT_LT(poseRig(kicking).bone(Bone::LegR).rotation.x, -40.0f) << "the kick raises a leg";
    const RigPose rest = poseRig(other);
    for (const BonePose& bone : rest.bones) EXPECT_EQ(bone.rotation, Vec3{});
    EXPECT_EQ(rest.rootOffset, Vec3{});
}

}  // namespace
}  // namespace rf
