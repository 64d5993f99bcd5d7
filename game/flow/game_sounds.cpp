/*
 * Turns the game's sound requests into calls on the engine's Audio subsystem, looked up anew each
 * time; without one, each function does nothing.
 */
#include "game/flow/game_sounds.hpp"

#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "game/flow/global_state_manager.hpp"

namespace rf::game {

// The enum value indexes the name table, so a new sound needs its name at the same position.
static_assert(soundName(GameSound::Hint) == kGameSoundNames.back(), "one name per sound, in order");

void playSound(Engine& engine, GameSound sound) {
    auto* audio = engine.subsystem<Audio>();
    if (audio == nullptr) return;
    if (isSting(sound)) {
        audio->playSting(soundName(sound));
    } else {
        audio->play(soundName(sound));
    }
}

void playSound(Engine& engine, GameSound sound, const Vec3& where) {
    if (auto* audio = engine.subsystem<Audio>()) audio->playAt(soundName(sound), where);
}

void hushWorldSounds(Engine& engine, bool hushed) {
    if (auto* audio = engine.subsystem<Audio>()) audio->hushWorld(hushed);
}

// Passes on the switches as they are now, so call it again after the state changes.
void applySoundSwitches(Engine& engine, const GlobalStateManager& state) {
    auto* audio = engine.subsystem<Audio>();
    if (audio == nullptr) return;
    audio->setEffectsOn(state.GetSound());
    audio->setMusicOn(state.GetMusic());
}

}  // namespace rf::game
