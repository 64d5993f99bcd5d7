/*
 * Takes the engine, object path and type name from the hazard component itself, so one function
 * serves different hazards; it keeps no latch, so callers must stop repeated hits.
 */
#include "game/actors/hazard_hit.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void knockOutFarmer(const Component& hazard, PlayerController& farmer, GameSound blow, FailureCause cause) {
    hazard.engine()
        .trace()
        .event("hazard_hit")
        .field("object", hazard.object().path())
        .field("kind", hazard.typeName());
    playSound(hazard.engine(), blow);
    farmer.HitByHammer(cause);
}

}  // namespace rf::game
