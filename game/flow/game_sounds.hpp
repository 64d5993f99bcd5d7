#pragma once
// The game's sound effects, one per moment that matters, and the one line a component writes
// for one:
//
//   playSound(engine(), GameSound::PickupFence);
//
// Each plays <sounds folder>/<name>.wav (tools/make_sounds.sh makes them). Without an Audio
// subsystem (most tests) nothing plays and nothing is traced.

#include <array>
#include <string_view>

namespace rf {
class Engine;
}

namespace rf::game {

class GlobalStateManager;

enum class GameSound {
    ButtonTap,
    PickupFence,
    PickupMoney,
    PanelLaid,
    FenceStart,  // the pole that starts laying
    FenceEnd,    // the pole that ends it
    Slide,
    BaddieRebound,
    HammerStrike,  // a hammer coming down, hit or miss
    RingBurst,
    Kick,
    HammerHit,
    MowerHit,
    SawHit,
    Fall,
    LevelCleared,
    LevelFailed,
    FenceShort,  // the fence left will not reach the pole opposite
    Hint,        // a first-time hint shows
};

inline constexpr std::array<std::string_view, 19> kGameSoundNames{
    "button_tap", "pickup_fence", "pickup_money", "panel_laid", "fence_start", "fence_end",
    "slide",      "baddie_rebound", "hammer_strike", "ring_burst", "kick", "hammer_hit",
    "mower_hit",  "saw_hit",      "fall",          "level_cleared", "level_failed", "fence_short",
    "hint",
};
inline constexpr std::string_view kMusicName = "music";

[[nodiscard]] constexpr std::string_view soundName(GameSound sound) {
    return kGameSoundNames[static_cast<std::size_t>(sound)];
}

void playSound(Engine& engine, GameSound sound);

// The audio follows the game state's music and sound switches.
void applySoundSwitches(Engine& engine, const GlobalStateManager& state);

}  // namespace rf::game
