#pragma once

namespace rf {
class ComponentRegistry;
}

namespace rf::game {

// Registers the level actors' and effects' component types.
void registerActorComponents(ComponentRegistry& registry);

}  // namespace rf::game
