#pragma once
// What the device reports about its screen.

namespace rf {

struct ScreenInfo {
    int width = 1080;      // pixels
    int height = 2340;     // pixels
    float dpi = 0.0f;      // dots per inch; 0 when the device does not say
    float safeTop = 0.0f;  // pixels hidden at the top (a notch or camera cut-out)
    float safeBottom = 0.0f;

    constexpr bool operator==(const ScreenInfo&) const = default;
};

}  // namespace rf
