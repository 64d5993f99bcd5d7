/*
 * Adds the three player component types to the given registry in one call, so that a caller needs
 * none of their headers.
 */
#include "game/player/register_player_components.hpp"

#include "engine/core/component_registry.hpp"
#include "game/player/camera_follow.hpp"
#include "game/player/player_controller.hpp"
#include "game/player/player_fence_stack.hpp"

namespace rf::game {

void registerPlayerComponents(ComponentRegistry& registry) {
    registry.add<PlayerController>();
    registry.add<PlayerFenceStack>();
    registry.add<CameraFollow>();
}

}  // namespace rf::game
