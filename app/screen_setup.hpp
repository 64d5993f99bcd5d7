#pragma once
// The screen as the game is told it, the same in the window and headless: its size and density,
// and the strips at the top and bottom that a phone's notch and home indicator cover, which the
// level label, the money and the panels keep clear of.

#include <optional>

#include "engine/platform/safe_insets.hpp"

namespace rf {
class Engine;
class PointerInput;
}  // namespace rf

namespace rf::app {

// Fractions of the screen's height.
inline constexpr float kSafeTop = 0.045f;
inline constexpr float kSafeBottom = 0.02f;

// The device's own insets where it tells them (a phone's browser), else the fractions above.
void applyScreen(PointerInput& pointer, int width, int height, float dpi,
                 std::optional<SafeInsets> insets = std::nullopt);
// After the screen changed size: the on-screen joysticks re-read where they are.
void refreshJoysticks(Engine& engine);

}  // namespace rf::app
