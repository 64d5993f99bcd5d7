#pragma once
// The player's choices on the settings panel: music, sound and haptics, each on or off, kept
// across launches.
//
// Music and sound are the game state's own switches (GlobalStateManager's SetMusic, SetSound).
// Every launch puts those back to on, though: the game manager's start-up calls
// ResetSettingsToDefault, and that stays as it is. So each choice is also kept under a key of
// its own, which nothing resets, and restorePlayerChoices() hands it back to the game state
// right after that reset. A player who never chose has no such key and the start-up is
// unchanged.

#include <string_view>

namespace rf {
class Engine;
}

namespace rf::game {

class GlobalStateManager;

inline constexpr std::string_view kPlayerMusicKey = "playerMusic";
inline constexpr std::string_view kPlayerSoundKey = "playerSound";
inline constexpr std::string_view kPlayerHapticsKey = "playerHaptics";

struct PlayerChoices {
    bool music = true;
    bool sound = true;
    bool haptics = true;
};

// What the preference store holds; on for a choice never made.
[[nodiscard]] PlayerChoices storedPlayerChoices();

// After the launch's reset: the stored choices go into the game state, the audio and the haptics.
void restorePlayerChoices(Engine& engine, GlobalStateManager& state);

// Each keeps the choice, sets the game state's switch (music, sound) and applies it at once.
void chooseMusic(Engine& engine, GlobalStateManager& state, bool on);
void chooseSound(Engine& engine, GlobalStateManager& state, bool on);
// Off drops every haptic pulse, queued or to come.
void chooseHaptics(Engine& engine, bool on);

}  // namespace rf::game
