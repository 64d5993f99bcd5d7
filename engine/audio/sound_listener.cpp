/*
 * Makes its object the audio listener while enabled; without an Audio subsystem it does nothing.
 */
#include "engine/audio/sound_listener.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"

namespace rf {

void SoundListener::onEnable() {
    if (auto* audio = engine().subsystem<Audio>()) audio->setListener(&object());
}

void SoundListener::onDisable() {
    auto* audio = engine().subsystem<Audio>();
    // A listener enabled later keeps its place.
    if (audio != nullptr && audio->listener() == &object()) audio->setListener(nullptr);
}

}  // namespace rf
