#pragma once

namespace rf {

class ComponentRegistry;

// None yet: what the renderer draws (models, cameras) is registered by engine/model.
void registerRenderComponents(ComponentRegistry& registry);

}  // namespace rf
