#pragma once
// The game's sound effects, one per moment that matters, and the one line a component writes
// for one:
//
//   playSound(engine(), GameSound::PickupFence);                              // in full
//   playSound(engine(), GameSound::HammerStrike, object().transform().position());  // in the world
//
// Each plays <sounds folder>/<name>.ogg or .wav (tools/make_sounds.sh makes them). The farmer
// hears: a sound given a place fades with its distance from the farmer and is hushed behind the
// end panels; the stings (cleared, failed) duck the music. Without an Audio subsystem (most tests)
// nothing plays and nothing is traced.

#include <array>
#include <string_view>

namespace rf {
class Engine;
struct Vec3;
}  // namespace rf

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
    CoinCount,   // each step of the cleared panel's count into the money pill
    FenceShort,  // the fence left will not reach the pole opposite
    Hint,        // a first-time hint shows
};

inline constexpr std::array<std::string_view, 20> kGameSoundNames{
    "button_tap",     "pickup_fence",  "pickup_money", "panel_laid", "fence_start", "fence_end", "slide",
    "baddie_rebound", "hammer_strike", "ring_burst",   "kick",       "hammer_hit",  "mower_hit", "saw_hit",
    "fall",           "level_cleared", "level_failed", "coin_count", "fence_short", "hint",
};
inline constexpr std::string_view kMusicName = "music";

[[nodiscard]] constexpr std::string_view soundName(GameSound sound) {
    return kGameSoundNames[static_cast<std::size_t>(sound)];
}

// The level's end, the ones that duck the music.
[[nodiscard]] constexpr bool isSting(GameSound sound) {
    return sound == GameSound::LevelCleared || sound == GameSound::LevelFailed;
}

void playSound(Engine& engine, GameSound sound);
// A sound of a thing at `where` in the world.
void playSound(Engine& engine, GameSound sound, const Vec3& where);

// Behind an end panel the world's sounds are hushed; the next level's start lets them back.
void hushWorldSounds(Engine& engine, bool hushed);

// The audio follows the game state's music and sound switches.
void applySoundSwitches(Engine& engine, const GlobalStateManager& state);

}  // namespace rf::game
