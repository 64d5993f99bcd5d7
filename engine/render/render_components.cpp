#include "engine/render/render_components.hpp"

#include "engine/core/component_registry.hpp"

namespace rf {

// The camera is headless data and registers with the model components; the renderer adds none.
void registerRenderComponents(ComponentRegistry& /*registry*/) {}

}  // namespace rf
