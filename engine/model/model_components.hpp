#pragma once

#include "engine/core/component_registry.hpp"

namespace rf {

// Adds the model module's component types (Model).
void registerModelComponents(ComponentRegistry& registry);

}  // namespace rf
