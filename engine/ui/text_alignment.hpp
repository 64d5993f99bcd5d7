/*
 * Pairs each text alignment enum with its names, listed in enumerator order so that a value can
 * index its name.
 */
#pragma once

#include <array>
#include <string_view>

namespace rf {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

inline constexpr std::array<std::string_view, 3> kHorizontalAlignmentNames{"Left", "Center", "Right"};
inline constexpr std::array<std::string_view, 3> kVerticalAlignmentNames{"Top", "Middle", "Bottom"};

}  // namespace rf
