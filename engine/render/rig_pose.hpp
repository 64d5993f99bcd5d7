#pragma once
// Procedural poses for the rigs an AnimationController names: "farmer" (walking, fencing, falling,
// sliding, sitting, kicked) and "baddie" (running, kicking, captured). A pose turns the model's
// bones, found by part name (or by a part's bone field): "body", "head", "arm_l", "arm_r",
// "leg_l", "leg_r". Limbs swing about their top end (hip, shoulder); head and body about their
// bottom. Each boolean parameter blends its pose in over kPoseBlendSeconds after it changes, so
// poses never snap.

#include <array>
#include <optional>
#include <string_view>

#include "engine/core/math.hpp"

namespace rf {

class AnimationController;

enum class Bone { Body, Head, ArmL, ArmR, LegL, LegR };
inline constexpr std::array<std::string_view, 6> kBoneNames{"body", "head", "arm_l", "arm_r", "leg_l", "leg_r"};
inline constexpr float kPoseBlendSeconds = 0.15f;

[[nodiscard]] std::optional<Bone> boneNamed(std::string_view name);
// Whether a bone turns about the top end of its part (limbs) rather than the bottom.
[[nodiscard]] constexpr bool pivotsAtTop(Bone bone) { return bone != Bone::Body && bone != Bone::Head; }

struct BonePose {
    Vec3 rotation;  // Euler degrees about the bone's pivot, in the model's frame
    Vec3 offset;    // shift in the model's frame
};

struct RigPose {
    // The whole model: a lean or a bounce, about the model's origin.
    Vec3 rootRotation;
    Vec3 rootOffset;
    std::array<BonePose, kBoneNames.size()> bones{};

    [[nodiscard]] const BonePose& bone(Bone b) const { return bones[static_cast<std::size_t>(b)]; }
    [[nodiscard]] BonePose& bone(Bone b) { return bones[static_cast<std::size_t>(b)]; }
};

// The pose for the controller's rig, parameters and clock; the rest pose for an unknown rig.
[[nodiscard]] RigPose poseRig(const AnimationController& controller);

}  // namespace rf
