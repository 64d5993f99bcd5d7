#pragma once
// A hazard's blow, shared by the hammer, the mower and the saw: the trace records which hazard
// struck, its sound plays, then the farmer is knocked out.

#include "game/flow/failure_cause.hpp"
#include "game/flow/game_sounds.hpp"

namespace rf {
class Component;
}

namespace rf::game {

class PlayerController;

// Traces `hazard_hit` for `hazard`'s object and type, plays `blow`, then calls the farmer's
// HitByHammer with the hazard's `cause`.
void knockOutFarmer(const Component& hazard, PlayerController& farmer, GameSound blow, FailureCause cause);

}  // namespace rf::game
