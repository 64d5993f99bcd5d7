#pragma once

namespace rf {
class ComponentRegistry;
}

namespace rf::game {

// Registers the game flow's component types.
void registerFlowComponents(ComponentRegistry& registry);

}  // namespace rf::game
