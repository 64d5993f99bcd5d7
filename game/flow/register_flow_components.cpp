#include "game/flow/register_flow_components.hpp"

#include "engine/core/component_registry.hpp"
#include "game/flow/game_manager.hpp"

namespace rf::game {

void registerFlowComponents(ComponentRegistry& registry) { registry.add<GameManager>(); }

}  // namespace rf::game
