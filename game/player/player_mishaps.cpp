// What happens to the farmer rather than by its input: the slide to zone 2, falling off the
// platform, landing on the kill floor, the baddie's kick and a hazard's hit.

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/required.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/actors/baddie_bounce.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/levels/level_loader.hpp"
#include "game/player/camera_follow.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_fence_stack.hpp"

namespace rf::game {

void PlayerController::SlideStart() {
    (void)engine().trace().event("slide_start");
    playSound(engine(), GameSound::Slide);
    setPlaybackSpeed(1.0f);
    SetPlayerAnimation(PlayerAnimationMode::Sitting);
}

// The first stop of a level starts zone 2; every stop fails a farmer that brought no fence.
void PlayerController::SlideStop() {
    (void)engine().trace().event("slide_stop");
    setPlaybackSpeed(1.0f);
    SetPlayerAnimation(PlayerAnimationMode::SlideToStand);
    startSequence(StopSlide());
    if (!slideToLevel2) {
        slideToLevel2 = true;
        required(required(manager).level).StartLevel2();
    }
    if (fenceSections == 0) required(manager).LevelFailed(FailureCause::NoFenceAtZone2);
}

// The slide's speed is halved at 0.3 s and again at 0.5 s; the joystick steers again at 1.0 s.
// A level reset meanwhile ends it: the new level starts with the farmer standing still.
Sequence PlayerController::StopSlide() {
    const unsigned level = resets;
    co_await wait(kSlideFirstDamping);
    if (resets != level) co_return;
    RigidBody& body = required(rb);
    body.setVelocity(body.velocity() * kSlideDamping);
    body.setAngularVelocity(body.angularVelocity() * kSlideDamping);
    co_await wait(kSlideSecondDamping);
    if (resets != level) co_return;
    body.setVelocity(body.velocity() * kSlideDamping);
    body.setAngularVelocity(body.angularVelocity() * kSlideDamping);
    co_await wait(kSlideControlBack);
    if (resets != level) co_return;
    SetPlayerAnimation(PlayerAnimationMode::Walking);
}

// Failure is reported 0.4 s into the fall. The collider is off for the 0.8 s after that, so the
// farmer drops through whatever is below; the widened radius stays until the next reset.
Sequence PlayerController::FallOffPlatform() {
    co_await wait(kFallWidenDelay);
    capsule().setRadius(capsule().radius() * kFallRadiusFactor);
    co_await wait(kFallReportDelay);
    capsule().setEnabled(false);
    required(cameraFollow).StopFollow();
    required(manager).LevelFailed(kicked ? FailureCause::Kick : FailureCause::Fall);
    co_await wait(kFallColliderOffSeconds);
    capsule().setEnabled(true);
}

void PlayerController::FellToDeath() {
    log::info("FellToDeath");
    required(manager).LevelFailed(kicked ? FailureCause::Kick : FailureCause::KillFloor);
}

// The baddie decides whether this contact starts a kick; the label goes at the first touch.
void PlayerController::onCollisionBegin(const Collision& collision) {
    if (collision.other == nullptr) return;
    SceneObject& other = collision.other->object();
    if (other.layer() != layerBaddie) return;
    if (auto* baddie = other.getComponent<BaddieBounce>()) {
        baddie->HitPlayer(object(), required(stack), *this);
    }
    required(goOverHeadQty).setActive(false);
}

// Laying ends without a closing panel; the baddie reports the failure itself.
void PlayerController::WasKickedByBaddie(const Vec3& pos) {
    setFenceMode(false);
    kicked = true;
    required(rb).addExplosionForce(kKickStrength, pos, kKickRadius, kKickUpwardsModifier, ForceMode::Impulse);
    SetPlayerAnimation(PlayerAnimationMode::Kicked);
}

// Fence mode is left alone: with the controls frozen the farmer lays no further panel. `blow` is
// the hazard's: hammer, mower or saw.
void PlayerController::HitByHammer(FailureCause blow) {
    GameManager& game = required(manager);
    game.FreezeControls = true;
    required(goChickenWireBundle).setActive(false);
    SetPlayerAnimation(PlayerAnimationMode::Stop);
    required(stack).SpillOnFloor(transform().position());
    tweens(engine()).scaleAxis(required(goPlayerMesh), Axis::Y, kSquashedHeight, kSquashSeconds);
    game.LevelFailed(blow);
}

}  // namespace rf::game
