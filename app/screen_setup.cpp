#include "app/screen_setup.hpp"

#include "engine/core/engine.hpp"
#include "engine/input/on_screen_joystick.hpp"
#include "engine/input/pointer_input.hpp"
#include "engine/ui/ui_system.hpp"

namespace rf::app {

void applyScreen(PointerInput& pointer, int width, int height, float dpi, std::optional<SafeInsets> insets) {
    pointer.setScreen(width, height, dpi);
    const auto h = static_cast<float>(height);
    if (insets) {
        pointer.setSafeInsets(insets->top, insets->bottom);
    } else {
        pointer.setSafeInsets(h * kSafeTop, h * kSafeBottom);
    }
}

void refreshJoysticks(Engine& engine) {
    // Laid out for the new size first: a joystick re-reads where its object is, and the frame's own
    // layout pass comes too late for that.
    if (auto* ui = engine.subsystem<UiSystem>()) ui->layout();
    for (OnScreenJoystick* joystick : engine.scene().root().getComponentsInChildren<OnScreenJoystick>(true)) {
        joystick->refresh();
    }
}

}  // namespace rf::app
