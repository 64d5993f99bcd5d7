#pragma once
// The pause: game time stops (the window loop holds the game) and the scene's pause panel
// (/Canvas/PanelPaused, when the scene has one) shows over the frozen frame until its Resume
// button is tapped, or Esc, P or Confirm is pressed. Only a level in play pauses (the game
// manager's GameOver is false): the pause never opens over the click-to-play or an end panel.
// The game's own input hears nothing meanwhile, so a paused stretch leaves nothing in a
// recording; only the settings the player changes on the way (the gear opens the settings panel
// over the pause) reach the game, as they would in play.

#include "engine/core/ref.hpp"
#include "engine/input/vec2.hpp"

namespace rf {
class Engine;
class PointerInput;
class SceneObject;
}  // namespace rf

namespace rf::app {

class PausePanel {
public:
    // Asked by the pause button (through PlatformServices), Esc or P, or the window losing focus.
    void pause(Engine& engine);
    // Closes the settings panel too, when it was opened over the pause.
    void resume(Engine& engine);
    [[nodiscard]] bool paused() const { return paused_; }
    // A held frame's pointer: true when it let go on the Resume button. Letting go on another
    // button of the pause or settings panel it was pressed on clicks that button.
    [[nodiscard]] bool resumeTapped(Engine& engine, const PointerInput& pointer);

private:
    bool paused_ = false;
    Ref<SceneObject> pressed_;
};

}  // namespace rf::app
