#pragma once

#include "engine/core/component_registry.hpp"

namespace rf {

// Adds the audio module's component types (SoundListener).
void registerAudioComponents(ComponentRegistry& registry);

}  // namespace rf
