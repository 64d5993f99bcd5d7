#pragma once

#include <cstdint>

namespace rf {

// A colour with channels in 0…1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
};

// A colour reduced to four 8-bit channels.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static Color32 from(const Color& c);
    [[nodiscard]] Color toColor() const;
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace rf
