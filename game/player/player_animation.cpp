// The farmer's animation modes and the pose each one takes.

#include "engine/core/engine.hpp"
#include "engine/core/required.hpp"
#include "engine/fx/animation_controller.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_pose.hpp"

namespace rf::game {

bool PlayerController::SetPlayerAnimation(PlayerAnimationMode mode) {
    // Asking for the current mode again does not reapply its pose, so anything changed since then,
    // such as the playback speed, stays as it is.
    if (mode == currentAnimMode) return false;
    currentAnimMode = mode;
    engine().trace().event("player_mode").field("mode", nameOf(mode));
    const auto index = static_cast<std::size_t>(mode);
    // A negative mode turns into a huge index here, so this one test covers both ends; the mode
    // has still changed, hence true.
    if (index >= kPlayerPoses.size()) return true;

    const PlayerPose& pose = kPlayerPoses[index];
    AnimationController& animation = required(anim);
    if (pose.playbackSpeed) animation.speed = *pose.playbackSpeed;
    tweens(engine()).moveAxis(required(goPlayer), Axis::Y, pose.height.value_or(playerStartY), pose.heightSeconds,
                              Space::Local);
    required(goChickenWireBundle).setActive(pose.bundleShown);
    if (pose.labelShown) required(goOverHeadQty).setActive(*pose.labelShown);
    for (std::size_t i = 0; i < pose.flags.size(); ++i) {
        // A flag the pose leaves unset keeps its value from the earlier mode.
        if (pose.flags[i]) animation.setBool(kPlayerAnimationFlags[i], *pose.flags[i]);
    }
    return true;
}

}  // namespace rf::game
