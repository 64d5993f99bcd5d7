#pragma once
// The game in a window: the runtime on the window's screen, the window loop with the measured
// frame time, desktop keys and a controller's stick onto the touch controls, the pause, the
// recording of the session, the debug scene switches, `--level` and `--autopilot`'s demo.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/command_line.hpp"
#include "app/demo_pilot.hpp"
#include "app/desktop_controls.hpp"
#include "app/game_runtime.hpp"
#include "app/pause_panel.hpp"
#include "app/session_recorder.hpp"
#include "engine/platform/window_loop.hpp"

namespace rf {
class Renderer;
class Window;
}  // namespace rf

namespace rf::app {

class WindowSession {
public:
    // Throws RunError (a trace or recording that cannot be written, --autopilot on a scene not the
    // game's) and SceneFileError.
    WindowSession(const Options& options, Window& window, Renderer& renderer);
    // The game alone, drawn by a renderer given later (useRenderer, before run or loop). It reads
    // the window's size and touches neither SDL's video nor GL, so it may be built on a helper
    // thread while the window's thread makes the renderer.
    WindowSession(const Options& options, Window& window);
    void useRenderer(Renderer& renderer) { renderer_ = &renderer; }
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Until the window closes, `afterFrame` returns false or `maxFrames` frames were shown (0: no
    // limit). The engine shuts down (the preference store commits) when the session goes. Throws
    // std::runtime_error once the trace or the recording cannot be written any more.
    WindowLoopResult run(const std::function<bool()>& afterFrame = {}, std::uint64_t maxFrames = 0);
    // The same loop one iteration at a time, for a host that calls each frame (a browser page).
    [[nodiscard]] std::unique_ptr<WindowLoop> loop(std::function<bool()> afterFrame = {});

    [[nodiscard]] Engine& engine() { return runtime_.engine(); }
    [[nodiscard]] bool paused() const { return pause_.paused(); }
    // Whether the bot still plays (--autopilot, until the player takes over).
    [[nodiscard]] bool demoOn() const { return demo_ && demo_->on(); }

private:
    [[nodiscard]] WindowLoopOptions loopOptions(std::function<bool()> afterFrame, std::uint64_t maxFrames);
    void feed(const PointerRecord& record);
    void keyPressed(Key key);
    void pressed(const PlayerPress& press);
    void beforeFrame(const KeyState& keys);

    Options options_;
    Window& window_;
    Renderer* renderer_ = nullptr;
    GameRuntime runtime_;
    std::optional<SessionRecorder> recorder_;
    DesktopControls controls_;
    PausePanel pause_;
    std::optional<DemoPilot> demo_;
    long long frames_ = 0;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace rf::app
