/*
 * Hands eleven component types to the registry as template arguments, which is why each class's
 * own header is included here; a further actor component needs both its include and its add line.
 */
#include "game/actors/register_actor_components.hpp"

#include "engine/core/component_registry.hpp"
#include "game/actors/baddie_bounce.hpp"
#include "game/actors/face_camera.hpp"
#include "game/actors/fall_to_death.hpp"
#include "game/actors/hammer_rotate.hpp"
#include "game/actors/move_infinity_hand.hpp"
#include "game/actors/mower_spin.hpp"
#include "game/actors/particle_ring_effects.hpp"
#include "game/actors/pickup_fence.hpp"
#include "game/actors/saw_side_to_side.hpp"
#include "game/actors/slide.hpp"
#include "game/actors/spinner_y.hpp"

namespace rf::game {

void registerActorComponents(ComponentRegistry& registry) {
    // No name or instance is passed, so what the registry records has to come from the class.
    registry.add<ParticleRingEffects>();
    registry.add<MoveInfinityHand>();
    registry.add<BaddieBounce>();
    registry.add<HammerRotate>();
    registry.add<MowerSpin>();
    registry.add<SawSidetoSide>();
    registry.add<SpinnerY>();
    registry.add<PickupFence>();
    registry.add<FallToDeath>();
    registry.add<Slide>();
    registry.add<FaceCamera>();
}

}  // namespace rf::game
