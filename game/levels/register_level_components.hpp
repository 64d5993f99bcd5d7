#pragma once

namespace rf {
class ComponentRegistry;
}

namespace rf::game {

// Registers the level loader's and the crumbling platform's component types.
void registerLevelComponents(ComponentRegistry& registry);

}  // namespace rf::game
