/*
 * Registers the sound listener's component type when called, not through static initialisation.
 */
#include "engine/audio/audio_components.hpp"

#include "engine/audio/sound_listener.hpp"

namespace rf {

void registerAudioComponents(ComponentRegistry& registry) { registry.add<SoundListener>(); }

}  // namespace rf
