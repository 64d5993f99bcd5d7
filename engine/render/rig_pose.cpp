/*
 * Computes a rig's pose from an AnimationController's clock, speed and boolean parameters, with no
 * state of its own, so the same controller values give the same pose. poseRig picks the function
 * for the rig's name; that function starts from a stride driven by the clock and lays one state
 * pose after another over it. weightOf says how far a state has come in and blend mixes it with
 * the result so far. The order of the blends is therefore a priority: a later state at full weight
 * hides the earlier ones.
 */
#include "engine/render/rig_pose.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/fx/animation_controller.hpp"

namespace rf {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kFarmerStepsPerSecond = 1.6f;  // stride cycles per second of animation clock
constexpr float kBaddieStepsPerSecond = 2.4f;

// Mixes Euler angles as plain degrees. Bones that `to` leaves unset are at zero, so at full weight
// they return to rest instead of keeping the motion of `from`.
RigPose blend(const RigPose& from, const RigPose& to, float w) {
    RigPose out;
    out.rootRotation = lerp(from.rootRotation, to.rootRotation, w);
    out.rootOffset = lerp(from.rootOffset, to.rootOffset, w);
    for (std::size_t i = 0; i < out.bones.size(); ++i) {
        out.bones[i].rotation = lerp(from.bones[i].rotation, to.bones[i].rotation, w);
        out.bones[i].offset = lerp(from.bones[i].offset, to.bones[i].offset, w);
    }
    return out;
}

// How far the pose of a boolean parameter is blended in: 0 when off and settled, 1 when on.
float weightOf(const AnimationController& controller, std::string_view name) {
    const AnimationParameter* p = controller.parameter(name);
    // A parameter the controller doesn't have counts as off, so its pose has no effect.
    if (p == nullptr) return 0.0f;
    // Smoothstep over the blend time: 0.03 s after a change t is 0.2 and eased is 0.104, which
    // gives a weight of 0.104 when switched on and 0.896 when switched off.
    const float t = std::clamp(p->secondsSinceChange / kPoseBlendSeconds, 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    return p->value ? eased : 1.0f - eased;
}

// Phase is in radians, the swings in degrees. The legs move against each other and each arm
// against the leg on its side; an amplitude of 0 gives the rest pose.
RigPose stride(float phase, float amplitude, float legSwing, float armSwing, float bob) {
    RigPose pose;
    const float s = std::sin(phase) * amplitude;
    pose.bone(Bone::LegL).rotation.x = legSwing * s;
    pose.bone(Bone::LegR).rotation.x = -legSwing * s;
    pose.bone(Bone::ArmL).rotation.x = -armSwing * s;
    pose.bone(Bone::ArmR).rotation.x = armSwing * s;
    // The absolute value lifts the body twice per cycle, once for each leg's swing, and keeps it
    // from sinking below its origin.
    pose.rootOffset.y = bob * std::abs(std::sin(phase)) * amplitude;
    pose.bone(Bone::Head).rotation.z = 4.0f * s;
    return pose;
}

RigPose farmerPose(const AnimationController& c) {
    const float clock = static_cast<float>(c.clock());
    // At 1.6 cycles per second a clock of 0.15625 s is a quarter cycle, where the sine is 1 and
    // the left leg reaches its full 32 degrees.
    const float phase = clock * kTwoPi * kFarmerStepsPerSecond;
    // The walk fades with the playback speed, so a farmer whose clock stopped stands straight.
    const float walk = std::clamp(std::abs(c.speed), 0.0f, 1.0f);
    RigPose pose = stride(phase, walk, 32.0f, 28.0f, 0.06f);

    // The legs keep walking while fencing. The arm swing is 0 because the next line sets both arms
    // itself, moving together between -76 and -64 degrees.
    RigPose fencing = stride(phase, walk, 28.0f, 0.0f, 0.05f);
    for (Bone arm : {Bone::ArmL, Bone::ArmR}) fencing.bone(arm).rotation.x = -70.0f + 6.0f * std::sin(phase);
    fencing.bone(Bone::Body).rotation.x = 8.0f;
    pose = blend(pose, fencing, weightOf(c, "isFencing"));

    RigPose falling;
    // Three flails per second, with the arms in opposition: at flail 1 the left arm is at -145
    // degrees and the right at -185.
    const float flail = std::sin(clock * kTwoPi * 3.0f);
    falling.bone(Bone::ArmL).rotation = {-165.0f + 20.0f * flail, 0.0f, -25.0f};
    falling.bone(Bone::ArmR).rotation = {-165.0f - 20.0f * flail, 0.0f, 25.0f};
    falling.bone(Bone::LegL).rotation.x = 25.0f * flail;
    falling.bone(Bone::LegR).rotation.x = -25.0f * flail;
    falling.bone(Bone::Head).rotation.x = -15.0f;
    pose = blend(pose, falling, weightOf(c, "isFalling"));

    RigPose sliding;
    // The lean turns the whole model, so it adds to the legs' own -80 degrees about the same axis.
    sliding.rootRotation.x = -15.0f;
    for (Bone leg : {Bone::LegL, Bone::LegR}) sliding.bone(leg).rotation.x = -80.0f;
    sliding.bone(Bone::ArmL).rotation = {-150.0f, 0.0f, -20.0f};
    sliding.bone(Bone::ArmR).rotation = {-150.0f, 0.0f, 20.0f};
    pose = blend(pose, sliding, weightOf(c, "isSliding"));

    RigPose sitting;
    for (Bone leg : {Bone::LegL, Bone::LegR}) sitting.bone(leg).rotation.x = -85.0f;
    for (Bone arm : {Bone::ArmL, Bone::ArmR}) sitting.bone(arm).rotation.x = -30.0f;
    sitting.bone(Bone::Head).rotation.x = 10.0f * std::sin(clock * kTwoPi * 0.5f);
    pose = blend(pose, sitting, weightOf(c, "isSitting"));

    // Blended last, so a kick shows over sitting, sliding, falling or fencing when several
    // parameters are on.
    RigPose kicked;
    kicked.rootRotation.x = -35.0f;
    kicked.bone(Bone::ArmL).rotation.z = -110.0f;
    kicked.bone(Bone::ArmR).rotation.z = 110.0f;
    kicked.bone(Bone::LegL).rotation = {-20.0f, 0.0f, -15.0f};
    kicked.bone(Bone::LegR).rotation = {20.0f, 0.0f, 15.0f};
    kicked.bone(Bone::Head).rotation.x = -20.0f;
    return blend(pose, kicked, weightOf(c, "isKicked"));
}

RigPose baddiePose(const AnimationController& c) {
    const float clock = static_cast<float>(c.clock());
    const float phase = clock * kTwoPi * kBaddieStepsPerSecond;
    // The amplitude is fixed at 1, so unlike the farmer's walk this run doesn't fade with the
    // playback speed.
    RigPose pose = stride(phase, 1.0f, 40.0f, 35.0f, 0.12f);

    RigPose kicking;
    const AnimationParameter* kick = c.parameter("isKicking");
    // The kicking leg snaps up, holds, and settles back over the first half second.
    const float t = kick != nullptr ? kick->secondsSinceChange : 0.0f;
    // The first factor raises the leg in 0.12 s; the second holds it until 0.45 s, then lowers it
    // to a floor of 0.4 at 0.63 s. So the leg is at -50 degrees after 0.06 s, -100 while held, and
    // stays at -40 as long as the parameter remains on.
    const float lift = std::clamp(t / 0.12f, 0.0f, 1.0f) * std::clamp((0.6f - t) / 0.3f + 0.5f, 0.4f, 1.0f);
    kicking.bone(Bone::LegR).rotation.x = -100.0f * lift;
    kicking.bone(Bone::ArmL).rotation.z = -60.0f;
    kicking.bone(Bone::ArmR).rotation.z = 60.0f;
    kicking.rootRotation.x = -12.0f;
    pose = blend(pose, kicking, weightOf(c, "isKicking"));

    RigPose captured;
    const float wave = std::sin(clock * kTwoPi * 2.0f);
    // Both arms add the same wave about z, so they sway to the same side together instead of
    // mirroring each other.
    captured.bone(Bone::ArmL).rotation = {-170.0f, 0.0f, -20.0f + 15.0f * wave};
    captured.bone(Bone::ArmR).rotation = {-170.0f, 0.0f, 20.0f + 15.0f * wave};
    captured.rootOffset.y = 0.15f * std::abs(wave);
    captured.bone(Bone::Head).rotation.z = 10.0f * wave;
    return blend(pose, captured, weightOf(c, "isCaptured"));
}

}  // namespace

// The index in kBoneNames is cast straight to Bone, so the two lists must keep the same order. The
// match is exact, and a name outside the list gives no bone.
std::optional<Bone> boneNamed(std::string_view name) {
    for (std::size_t i = 0; i < kBoneNames.size(); ++i) {
        if (kBoneNames[i] == name) return static_cast<Bone>(i);
    }
    return std::nullopt;
}

RigPose poseRig(const AnimationController& controller) {
    if (controller.rig == "farmer") return farmerPose(controller);
    if (controller.rig == "baddie") return baddiePose(controller);
    return {};
}

}  // namespace rf
