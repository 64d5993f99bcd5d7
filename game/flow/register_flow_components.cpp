/*
 * Enters the game manager and the three panel components in the registry it is given; it keeps no
 * state between calls.
 */
#include "game/flow/register_flow_components.hpp"

#include "engine/core/component_registry.hpp"
#include "game/flow/cleared_panel.hpp"
#include "game/flow/failed_panel.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/settings_panel.hpp"

namespace rf::game {

void registerFlowComponents(ComponentRegistry& registry) {
    registry.add<GameManager>();
    registry.add<SettingsPanel>();
    registry.add<FailedPanel>();
    registry.add<ClearedPanel>();
}

}  // namespace rf::game
