/*
 * Converts colours between float and byte channels, clamping out-of-range floats first.
 */
#include "engine/core/color.hpp"

#include <algorithm>
#include <cmath>

namespace rf {
namespace {

// 0.5 gives 127.5, which rounds to 128; 1.2 is clamped and gives 255.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color32 Color32::from(const Color& c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

Color Color32::toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

}  // namespace rf
