#pragma once

#include "engine/core/component_registry.hpp"

namespace rf {

// Adds the camera module's component type (Camera).
void registerCameraComponents(ComponentRegistry& registry);

}  // namespace rf
