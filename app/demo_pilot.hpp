#pragma once
// `play --autopilot`: the bot plays as a demo, through the game's pointer input like a finger,
// until the player takes over. Taking over is for good: the bot's finger, if down, is lifted at
// its last place first (so the joystick is not left held) and the bot says nothing more. The
// trace tells it: autopilot {on: true} at the first frame, {on: false} when the player takes over.

#include <functional>
#include <memory>

#include "engine/core/vec2.hpp"
#include "engine/platform/window.hpp"

namespace rf {
class Engine;
}
namespace rf::game::autopilot {
class Autopilot;
}

namespace rf::app {

class DemoPilot {
public:
    using Feed = std::function<void(const PointerRecord&)>;
    // Throws RunError when the scene is not the game's.
    DemoPilot(Engine& engine, int screenWidth, int screenHeight, Feed feed);
    ~DemoPilot();
    DemoPilot(const DemoPilot&) = delete;
    DemoPilot& operator=(const DemoPilot&) = delete;

    void setScreen(int width, int height);
    // Right before each frame that runs: the bot's touches for it, fed.
    void beforeFrame();
    // The player takes over.
    void handBack();
    [[nodiscard]] bool on() const { return bot_ != nullptr; }

private:
    Engine& engine_;
    std::unique_ptr<game::autopilot::Autopilot> bot_;
    Feed feed_;
    bool started_ = false;
    bool fingerDown_ = false;
    Vec2 fingerAt_;
};

}  // namespace rf::app
