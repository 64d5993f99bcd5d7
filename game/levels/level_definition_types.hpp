#pragma once
// The enumerations a level definition is written in. Placement and baddie types are, by their
// value, indices into the loader's template arrays, so the values must never be reordered.

#include <array>
#include <cstdint>
#include <string_view>

namespace rf::game {

enum class LevelDefinitionCrumbleType : std::int32_t {
    None = 0,
    BackRows = 1,
    SidesThenBackRows = 2,
};

enum class LevelDefinitionPlacementType : std::int32_t {
    CollectFence = 0,
    HammerPickup = 1,
    Hammer1SqLeft = 2,
    CollectMoney = 3,
    LawnMower = 4,
    SawSideToSide = 5,
    CollectStack = 6,
};

enum class LevelDefinitionBaddieType : std::int32_t {
    BlueRainbow = 0,
};

// Names by value, for scene-file fields and dumps.
inline constexpr std::array<std::string_view, 3> kCrumbleTypeNames{"None", "BackRows", "SidesThenBackRows"};
inline constexpr std::size_t kPlacementTypeCount = 7;

}  // namespace rf::game
