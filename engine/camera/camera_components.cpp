/*
 * Registers Camera under its kTypeName, for creation by name.
 */
#include "engine/camera/camera_components.hpp"

#include "engine/camera/camera.hpp"

namespace rf {

void registerCameraComponents(ComponentRegistry& registry) { registry.add<Camera>(); }

}  // namespace rf
