#include "game/actors/hazard_hit.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "game/player/player_controller.hpp"

namespace rf::game {

void knockOutFarmer(const Component& hazard, PlayerController& farmer) {
    hazard.engine()
        .trace()
        .event("hazard_hit")
        .field("object", hazard.object().path())
        .field("kind", hazard.typeName());
    farmer.HitByHammer();
}

}  // namespace rf::game
