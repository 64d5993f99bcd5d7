// Fence laying: a pole starts it, panels follow the farmer one fenceDistance apart, a second pole
// ends it; fence pickups add to the count.

#include "game/player/player_controller.hpp"

namespace rf::game {

void PlayerController::CollectFence(int /*qty*/) {}
void PlayerController::onTriggerEnter(Collider& /*other*/) {}
void PlayerController::layFenceCheck() {}
bool PlayerController::MakeFencePanel(const Vec3& /*start*/, const Vec3& /*end*/) { return false; }
void PlayerController::showFenceCount() {}
void PlayerController::setFenceMode(bool on) { fenceMode = on; }
Sequence PlayerController::MoveChickenWireToUnroll() { co_return; }
Sequence PlayerController::MoveChickenWireToCarry() { co_return; }

}  // namespace rf::game
