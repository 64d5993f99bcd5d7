// What happens to the farmer rather than by its input: falling off the platform and landing on
// the kill floor.

#include "engine/core/log.hpp"
#include "engine/physics/colliders.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/camera_follow.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/required.hpp"

namespace rf::game {

// Failure is reported 0.4 s into the fall. The collider is off for the 0.8 s after that, so the
// farmer drops through whatever is below; the widened radius stays until the next reset.
Sequence PlayerController::FallOffPlatform() {
    co_await wait(kFallWidenDelay);
    capsule().setRadius(capsule().radius() * kFallRadiusFactor);
    co_await wait(kFallReportDelay);
    capsule().setEnabled(false);
    required(cameraFollow).StopFollow();
    required(manager).LevelFailed();
    co_await wait(kFallColliderOffSeconds);
    capsule().setEnabled(true);
}

void PlayerController::FellToDeath() {
    log::info("FellToDeath");
    required(manager).LevelFailed();
}

}  // namespace rf::game

namespace rf::game {

void PlayerController::SlideStart() {}
void PlayerController::SlideStop() {}
Sequence PlayerController::StopSlide() { co_return; }
void PlayerController::onCollisionBegin(const Collision& /*collision*/) {}
void PlayerController::WasKickedByBaddie(const Vec3& /*pos*/) {}
void PlayerController::HitByHammer() {}

}  // namespace rf::game
