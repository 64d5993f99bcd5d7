#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps to the share of the way
// travelled. Every curve gives exactly 0 at 0 and exactly 1 at 1; out-back overshoots in between.
//
// Ease::Default is out-quad: it starts at full speed and settles gently, which suits the short
// moves, pops and turns the game uses when no curve is named.

#include <cstdint>

namespace rf {

enum class Ease : std::uint8_t {
    Default,  // out-quad
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutQuint,
    InOutSine,
    OutBounce,
    OutBack,
};

// The share of the way at progress `t`; t is clamped to 0..1.
[[nodiscard]] float ease(Ease curve, float t);

}  // namespace rf
