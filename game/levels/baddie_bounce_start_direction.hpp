#pragma once
// Which axes a baddie gets its start velocity along. Level definitions carry a value of it and
// the bouncing baddie's template uses it, so it lives here, below both.

#include <array>
#include <cstdint>
#include <string_view>

namespace rf::game {

enum class BaddieBounceStartDirection : std::int32_t {
    UpDown = 0,     // along the platform's length (z) only
    LeftRight = 1,  // across the platform (x) only
    Random = 2,
};

inline constexpr std::array<std::string_view, 3> kBaddieBounceStartDirectionNames{"UpDown", "LeftRight", "Random"};

}  // namespace rf::game
