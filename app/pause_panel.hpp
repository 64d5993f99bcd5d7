#pragma once
// The pause: game time stops (the window loop holds the game) and the scene's pause panel
// (/Canvas/PanelPaused, when the scene has one) shows over the frozen frame until its Resume
// button is tapped, or Esc, P or Confirm is pressed. The game's own input hears nothing meanwhile,
// so a paused stretch leaves no trace in the game or in a recording.

#include "engine/input/vec2.hpp"

namespace rf {
class Engine;
class PointerInput;
}  // namespace rf

namespace rf::app {

class PausePanel {
public:
    void pause(Engine& engine);
    void resume(Engine& engine);
    [[nodiscard]] bool paused() const { return paused_; }
    // A held frame's pointer: true when it let go on the Resume button.
    [[nodiscard]] bool resumeTapped(Engine& engine, const PointerInput& pointer);

private:
    bool paused_ = false;
    bool pressedOnResume_ = false;
};

}  // namespace rf::app
