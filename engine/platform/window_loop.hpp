#pragma once
// The window build's frame loop: pump events, run Engine::frame with the measured frame time,
// render, swap; until the window closes, a hook says stop or a frame limit is reached.
//
// Every iteration:
//   1. events into the engine's PointerInput (a private one if the engine has none) and the keys,
//      onPress hearing each of the player's presses before its pointer event is queued;
//      F11 / Alt+Enter toggle fullscreen, then onKeyPressed hears every key pressed;
//   2. focus lost or entering the background pauses: onPause is told, or, with no onPause, the
//      loop holds game time itself until Pause or Confirm is pressed (never on a stray tap);
//      a caller with its own pause says through holdGame when the game is held: then pointer
//      events go to a pointer input of the loop's own, which whileHeld reads (a pause panel's
//      button), and the game's input hears nothing;
//   3. beforeFrame, then onStep(seconds) and Engine::frame(seconds) unless held; the seconds are
//      the time measured since the last frame that ran (a pause does not count);
//   4. the screen is kept awake while the game asks for it, haptic pulses go to the rumble;
//   5. render at the drawable size (the 3D scene at its scale: fixed, or chosen from the frame
//      times by AdaptiveSceneScale), swap, afterFrame.
// The engine clamps long frames itself. The loop ends cleanly; shutting the engine down is the
// caller's step. A desktop runs the iterations back to back (runWindowLoop); a browser page calls
// one iteration per animation frame (WindowLoop::step from the browser loop), since a loop that
// never returns would freeze the tab.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/platform/key_state.hpp"

namespace rf {

class Engine;
class PointerInput;
class Renderer;
class Window;
struct PlayerPress;
struct PointerRecord;

struct WindowLoopOptions {
    std::function<void(Key)> onKeyPressed;
    std::function<void(const KeyState&)> beforeFrame;
    std::function<void()> onPause;
    std::function<bool()> holdGame;
    std::function<void(const PointerInput&)> whileHeld;
    // Every press of the player's, held game or not (Window::setPressListener).
    std::function<void(const PlayerPress&)> onPress;
    // Every pointer event that goes to the game's input, as it goes (a recorder).
    std::function<void(const PointerRecord&)> onPointer;
    // The duration of the frame about to run.
    std::function<void(double)> onStep;
    // After each frame is shown; false ends the loop.
    std::function<bool()> afterFrame;
    std::uint64_t maxFrames = 0;  // 0: until the window closes
    // The 3D scene's resolution as a fraction of the drawable's (Renderer::setSceneScale), or,
    // with adaptiveSceneScale, what the frame times say the device sustains.
    float sceneScale = 1.0f;
    bool adaptiveSceneScale = false;
};

struct WindowLoopResult {
    std::uint64_t frames = 0;      // frames rendered
    std::uint64_t heldFrames = 0;  // of which the game was held by a pause
    double seconds = 0.0;
};

class WindowLoop {
public:
    WindowLoop(Engine& engine, Renderer& renderer, Window& window, WindowLoopOptions options = {});
    WindowLoop(const WindowLoop&) = delete;
    WindowLoop& operator=(const WindowLoop&) = delete;
    ~WindowLoop();

    // One iteration; false once the loop has ended (the window closed, afterFrame said stop or the
    // frame limit was reached), and on every call after that.
    bool step();
    // Whether the last iteration held the game: a held game needs few frames.
    [[nodiscard]] bool held() const;
    // Frames so far, and the seconds since the loop began.
    [[nodiscard]] WindowLoopResult result() const;
    // The 3D scene's scale the last frame was drawn at.
    [[nodiscard]] float sceneScale() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The iterations back to back, a paused game at a slow pace, until the loop ends.
WindowLoopResult runWindowLoop(Engine& engine, Renderer& renderer, Window& window,
                               const WindowLoopOptions& options = {});

}  // namespace rf
