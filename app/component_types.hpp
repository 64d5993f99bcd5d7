#pragma once

#include "engine/core/component_registry.hpp"

namespace rf::app {

// Every component type a scene file may name: the engine modules', the game's and the app's own
// (the haptics test scenes' panel).
[[nodiscard]] ComponentRegistry allComponentTypes();

}  // namespace rf::app
