#pragma once
// A hazard's blow, shared by the hammer, the mower and the saw: the trace records which hazard
// struck, then the farmer is knocked out.

namespace rf {
class Component;
}

namespace rf::game {

class PlayerController;

// Traces `hazard_hit` for `hazard`'s object and type, then calls the farmer's HitByHammer.
void knockOutFarmer(const Component& hazard, PlayerController& farmer);

}  // namespace rf::game
