#include "game/flow/game_sounds.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "game/flow/global_state_manager.hpp"

namespace rf::game {

static_assert(soundName(GameSound::Hint) == kGameSoundNames.back(), "one name per sound, in order");

void playSound(Engine& engine, GameSound sound) {
    if (auto* audio = engine.subsystem<Audio>()) audio->play(soundName(sound));
}

void applySoundSwitches(Engine& engine, const GlobalStateManager& state) {
    auto* audio = engine.subsystem<Audio>();
    if (audio == nullptr) return;
    audio->setEffectsOn(state.GetSound());
    audio->setMusicOn(state.GetMusic());
}

}  // namespace rf::game
