#pragma once
// Registers the physics component types under their scene-file names.

namespace rf {

class ComponentRegistry;

void registerPhysicsComponents(ComponentRegistry& registry);

}  // namespace rf
