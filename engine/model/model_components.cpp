/*
 * Adds Model, the module's one component type, to the caller's registry.
 */
#include "engine/model/model_components.hpp"

#include "engine/model/model.hpp"

namespace rf {

void registerModelComponents(ComponentRegistry& registry) { registry.add<Model>(); }

}  // namespace rf
