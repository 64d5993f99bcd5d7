#pragma once
// The farmer's animation modes. Stop, Walking and MakingFence are steered by the joystick; the
// others lock it out until an operation sets a mode explicitly.

#include <array>
#include <cstdint>
#include <string_view>

namespace rf::game {

enum class PlayerAnimationMode : std::int32_t {
    Stop = 0,
    Walking = 1,
    MakingFence = 2,
    Falling = 3,
    Sliding = 4,
    SlideToStand = 5,
    Sitting = 6,
    Kicked = 7,
};

inline constexpr std::array<std::string_view, 8> kPlayerAnimationModeNames = {"Stop",    "Walking", "MakingFence",
                                                                              "Falling", "Sliding", "SlideToStand",
                                                                              "Sitting", "Kicked"};

[[nodiscard]] constexpr bool isControllable(PlayerAnimationMode mode) {
    return mode == PlayerAnimationMode::Stop || mode == PlayerAnimationMode::Walking ||
           mode == PlayerAnimationMode::MakingFence;
}

// The mode's name, or "Unknown" for a value outside the enumeration.
[[nodiscard]] constexpr std::string_view nameOf(PlayerAnimationMode mode) {
    const auto index = static_cast<std::int32_t>(mode);
    if (index < 0 || index >= static_cast<std::int32_t>(kPlayerAnimationModeNames.size())) {
        return "Unknown";
    }
    return kPlayerAnimationModeNames[static_cast<std::size_t>(index)];
}

}  // namespace rf::game
