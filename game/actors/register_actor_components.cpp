#include "game/actors/register_actor_components.hpp"

#include "engine/core/component_registry.hpp"
#include "game/actors/move_infinity_hand.hpp"
#include "game/actors/particle_ring_effects.hpp"

namespace rf::game {

void registerActorComponents(ComponentRegistry& registry) {
    registry.add<ParticleRingEffects>();
    registry.add<MoveInfinityHand>();
}

}  // namespace rf::game
