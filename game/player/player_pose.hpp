#pragma once
// What each animation mode does to the farmer's pose: playback speed, the height of the posed
// object, the chicken-wire bundle, the head label and the animation parameters. An empty
// optional leaves that part as it is.

#include <array>
#include <optional>
#include <string_view>

#include "game/player/player_animation_mode.hpp"

namespace rf::game {

struct PlayerPose {
    std::optional<float> playbackSpeed;
    std::optional<float> height;  // empty: back to the height captured at creation
    float heightSeconds = 0.1f;
    bool bundleShown = true;
    std::optional<bool> labelShown;
    // In the order they are set: isFencing, isFalling, isSliding, isSitting, isKicked.
    std::array<std::optional<bool>, 5> flags{};
};

inline constexpr std::array<std::string_view, 5> kPlayerAnimationFlags = {"isFencing", "isFalling", "isSliding",
                                                                          "isSitting", "isKicked"};

inline constexpr std::nullopt_t kKeep = std::nullopt;
inline constexpr std::nullopt_t kStartHeight = std::nullopt;

// The pose of each mode, indexed by the mode's value:
// speed, height, seconds, bundle shown, label shown, {isFencing, ..., isKicked}.
// clang-format off
inline constexpr std::array<PlayerPose, 8> kPlayerPoses = {{
    // Stop
    {kKeep, kStartHeight, 0.1f, true, true, {{false, false, false, false, false}}},
    // Walking
    {kKeep, kStartHeight, 0.1f, true, true, {{false, false, false, false, false}}},
    // MakingFence
    {kKeep, kStartHeight, 0.1f, true, kKeep, {{true, false, false, false, kKeep}}},
    // Falling
    {kKeep, kStartHeight, 0.1f, false, kKeep, {{false, true, false, false, kKeep}}},
    // Sliding
    {kKeep, -0.2f, 0.1f, false, kKeep, {{false, false, true, false, kKeep}}},
    // SlideToStand
    {kKeep, kStartHeight, 0.1f, true, true, {{false, false, false, false, false}}},
    // Sitting
    {kKeep, kStartHeight, 0.1f, false, false, {{false, false, false, true, kKeep}}},
    // Kicked
    {1.0f, -0.3f, 0.5f, false, kKeep, {{false, false, false, false, true}}},
}};
// clang-format on

}  // namespace rf::game
