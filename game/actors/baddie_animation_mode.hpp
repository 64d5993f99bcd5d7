#pragma once
// The baddie's animation modes, each switched by BaddieBounce::SetBaddieAnimation.

#include <array>
#include <cstdint>
#include <string_view>

namespace rf::game {

enum class BaddieAnimationMode : std::int32_t {
    Running = 0,   // free and moving; a new baddie's mode
    Kicking = 1,   // kicking the farmer
    Captured = 2,  // ringed by fence
};

inline constexpr std::array<std::string_view, 3> kBaddieAnimationModeNames{"Running", "Kicking", "Captured"};

}  // namespace rf::game
