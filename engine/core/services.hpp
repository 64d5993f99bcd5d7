#pragma once
// Requests the game makes of the device: keep the screen awake, switch scenes. The headless build
// only records them; the window build answers them.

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

private:
    SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
    std::optional<int> sceneSwitch_;
};

}  // namespace rf
