/*
 * Stores each choice under its own key and passes it on to the part that acts on it: the game
 * state and audio for music and sound, the haptics service for haptics. Launch and the settings
 * panel share the same apply steps, so both have the same effect.
 */
#include "game/flow/player_choices.hpp"

#include "engine/core/engine.hpp"
#include "engine/services/app_services.hpp"
#include "game/flow/game_sounds.hpp"
#include "game/flow/global_state_manager.hpp"
#include "game/flow/typed_prefs.hpp"

namespace rf::game {
namespace {

void applyHaptics(Engine& engine, bool on) {
    // Without an AppServices subsystem this does nothing; chooseHaptics has still stored the
    // choice by then.
    if (auto* services = engine.subsystem<AppServices>()) services->haptics().setEnabled(on);
}

}  // namespace

PlayerChoices storedPlayerChoices() {
    return {TypedPrefs::GetBool(kPlayerMusicKey, true), TypedPrefs::GetBool(kPlayerSoundKey, true),
            TypedPrefs::GetBool(kPlayerHapticsKey, true)};
}

void restorePlayerChoices(Engine& engine, GlobalStateManager& state) {
    const PlayerChoices choices = storedPlayerChoices();
    // Only a choice that differs is written back, so that a player who never chose saves nothing
    // more at launch than before.
    if (state.GetMusic() != choices.music) state.SetMusic(choices.music);
    if (state.GetSound() != choices.sound) state.SetSound(choices.sound);
    // Runs even when neither switch differed, so the audio is matched to the game state at each
    // restore.
    applySoundSwitches(engine, state);
    applyHaptics(engine, choices.haptics);
}

void chooseMusic(Engine& engine, GlobalStateManager& state, bool on) {
    TypedPrefs::SetBool(kPlayerMusicKey, on);
    // The game state must change before applySoundSwitches, which is given that state and not
    // `on`.
    state.SetMusic(on);
    applySoundSwitches(engine, state);
}

void chooseSound(Engine& engine, GlobalStateManager& state, bool on) {
    TypedPrefs::SetBool(kPlayerSoundKey, on);
    state.SetSound(on);
    applySoundSwitches(engine, state);
}

void chooseHaptics(Engine& engine, bool on) {
    TypedPrefs::SetBool(kPlayerHapticsKey, on);
    applyHaptics(engine, on);
}

}  // namespace rf::game
