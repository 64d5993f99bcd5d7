#pragma once

#include "engine/core/component_registry.hpp"

namespace rf::app {

// Every component type a scene file may name: the engine modules' and the game's.
[[nodiscard]] ComponentRegistry allComponentTypes();

}  // namespace rf::app
