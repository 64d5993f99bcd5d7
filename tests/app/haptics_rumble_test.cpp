// The haptics test scene in the window build: reached through the game's hidden debug panel, its
// patterns rumble a controller that can (a virtual one here, plugged in once the game runs), and
// its back button returns to the game.

#include "engine/platform/virtual_controller.hpp"
#include "tests/app/window_session_fixture.hpp"

namespace rf::app {
namespace {

using HapticsRumble = WindowSessionFixture;

TEST_F(HapticsRumble, APatternRumblesTheControllerAndBackReturnsToTheGame) {
    std::unique_ptr<VirtualController> controller;
    std::string whyNot;
    int debugTaps = 0;
    auto tapDebugZone = [&] {
        return Step{"a tap on the debug zone", [] { return true; },
                    [&] {
                        ++debugTaps;
                        clickOn("/Canvas/DebugTapZone");
                    }};
    };
    std::vector<Step> steps{{"the game", [this] { return traced("level_loaded") == 1; },
                             [&] { controller = VirtualController::attach(&whyNot); }}};
    for (int i = 0; i < 6; ++i) steps.push_back(tapDebugZone());  // more than five show the debug panel
    steps.push_back({"the debug panel", [this] { return shown("/Canvas/PanelDebugHand/HapticSceneButton"); },
                     [this] { clickOn("/Canvas/PanelDebugHand/HapticSceneButton"); }});
    steps.push_back({"the haptics scene", [this] { return engine().scene().find("/HapticsTest") != nullptr; },
                     [this] { clickOn("/Canvas/Patterns/HeavyBuzzButton"); }});
    steps.push_back({"a rumble", [&] { return controller && !controller->rumbles().empty(); },
                     [this] { clickOn("/Canvas/BackButton"); }});
    steps.push_back({"the game again", [this] { return traced("level_loaded") == 2; }});
    run(std::move(steps));
    ASSERT_NE(controller, nullptr) << whyNot;
    ASSERT_FALSE(controller->rumbles().empty());
    EXPECT_EQ(controller->rumbles().front().low, 0xFFFF) << "the heavy buzz is at full strength";
    EXPECT_EQ(controller->rumbles().front().high, 0xFFFF);
    EXPECT_EQ(traced("haptic_pattern"), 1);
}

}  // namespace
}  // namespace rf::app
