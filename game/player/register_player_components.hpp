#pragma once

namespace rf {
class ComponentRegistry;
}

namespace rf::game {

// Registers the farmer's, its fence pile's and the camera rig's component types.
void registerPlayerComponents(ComponentRegistry& registry);

}  // namespace rf::game
