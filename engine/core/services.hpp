#pragma once
// Requests the game makes of the device: keep the screen awake, switch scenes, pause. The headless
// build only records them; the window build answers them.

#include <optional>

namespace rf {

enum class SleepTimeout { SystemSetting, NeverSleep };

class PlatformServices {
public:
    // The process-wide services. Game state that outlives scenes reaches the device through it.
    static PlatformServices& current();

    void setSleepTimeout(SleepTimeout timeout) { sleepTimeout_ = timeout; }
    [[nodiscard]] SleepTimeout sleepTimeout() const { return sleepTimeout_; }

    // Asks for the scene with this build number to replace the running one after this frame.
    void requestSceneSwitch(int buildNumber) { sceneSwitch_ = buildNumber; }
    // The pending request, cleared by taking it.
    [[nodiscard]] std::optional<int> takeSceneSwitchRequest() {
        auto request = sceneSwitch_;
        sceneSwitch_.reset();
        return request;
    }
    [[nodiscard]] std::optional<int> pendingSceneSwitch() const { return sceneSwitch_; }

    // Asks the window or page to hold the game and show its pause after this frame.
    void requestPause() { pauseRequested_ = true; }
    // Whether a pause was asked for since the last call.
    [[nodiscard]] bool takePauseRequest() {
        const bool requested = pauseRequested_;
        pauseRequested_ = false;
        return requested;
    }

private:
    SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
    std::optional<int> sceneSwitch_;
    bool pauseRequested_ = false;
};

}  // namespace rf
