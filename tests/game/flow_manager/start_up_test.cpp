// The game manager's first frame: a fresh launch state, the start-up services and level 1 laid
// out behind the click-to-play panel.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/platform_services.hpp"
#include "engine/services/app_services.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/flow/game_manager.hpp"
#include "tests/game/flow_manager/flow_scene.hpp"

namespace rf::test {
namespace {

// Runs the manager's first frame and checks what it leaves behind: reset values, written texts, a
// recorded load of level 1 and a manager that waits for a tap. Whatever a test wants to vary, such
// as the sleep setting, the app services or missing references, has to be arranged between
// building the FlowScene and that first frame, because start-up happens in it.
TEST(GameManagerStartUp, ResetsTheLaunchStateAndWaitsForPlay) {
    FlowScene s;
    // Sets a different value first, so the NeverSleep found below must come from start-up.
    PlatformServices::current().setSleepTimeout(SleepTimeout::SystemSetting);
    s.frames(1);

    EXPECT_EQ(PlatformServices::current().sleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_EQ(s.store.getInt("money"), 0) << "money from the last session is reset";
    EXPECT_EQ(s.store.getInt("currentLevel2"), 1);
    EXPECT_EQ(s.money.text(), "0");
    EXPECT_EQ(s.label.text(), "LEVEL 1");
    EXPECT_EQ(s.loadedLevels(), std::vector<int>{1});
    EXPECT_EQ(s.loads().front().frame, 1u);
    EXPECT_TRUE(s.panelClickToPlay.activeSelf());
    EXPECT_NE(s.lastTrace("panel_shown").find("\"object\":\"PanelClickToPlay\""), std::string::npos);
    EXPECT_GE(s.tweens.capacity(), 500u);

    EXPECT_TRUE(s.manager.GameOver);
    EXPECT_TRUE(s.manager.FreezeControls);
    EXPECT_FALSE(s.manager.levelStartingForTests());
    EXPECT_FALSE(s.zone1Crumbling());

    // Nothing more happens until the player taps.
    s.frames(120);
    // After 120 idle frames the count is still start-up's single load, so no timer begins play by
    // itself.
    EXPECT_EQ(s.loadedLevels().size(), 1u);
    EXPECT_TRUE(s.manager.GameOver);
    EXPECT_FALSE(s.zone1Crumbling());
    EXPECT_EQ(s.traceCount("play_started"), 0);
}

// The services are added before the first frame, since that is when start-up initialises them.
TEST(GameManagerStartUp, InitialisesTheDeviceServices) {
    FlowScene s;
    auto& services = s.engine.addSubsystem<AppServices>(s.engine, std::filesystem::path{});
    s.frames(1);
    EXPECT_TRUE(services.analytics().initialised());
    EXPECT_TRUE(services.social().initialised());
}

// The manager catches the error itself, so the frame does not throw. The order inside the block
// matters: the tween reserve, then analytics, then social. The texts, the load and the panel lie
// outside it and still happen.
TEST(GameManagerStartUp, AServiceErrorSkipsTheRestOfTheBlockOnly) {
    FlowScene s;
    // The analytics log cannot be made below a file: its initialisation throws.
    auto& services = s.engine.addSubsystem<AppServices>(s.engine, "/dev/null/analytics");
    ASSERT_NO_THROW(s.frames(1));

    EXPECT_GE(s.tweens.capacity(), 500u) << "the reserve comes before the failing call";
    EXPECT_FALSE(services.analytics().initialised());
    EXPECT_FALSE(services.social().initialised()) << "the call after the error is skipped";
    EXPECT_EQ(s.label.text(), "LEVEL 1");
    EXPECT_EQ(s.money.text(), "0");
    EXPECT_EQ(s.loadedLevels(), std::vector<int>{1});
    EXPECT_TRUE(s.panelClickToPlay.activeSelf());
}

TEST(GameManagerStartUp, OptionalTextsAndPanelMayBeMissing) {
    FlowScene s;
    s.manager.tmpMoney.reset();
    s.manager.tmpCurLevel.reset();
    s.manager.panelClickToPlay.reset();
    s.frames(1);
    // These are the texts the scene's objects began with. With the references cleared, start-up
    // has nothing to write to and must pass over them.
    EXPECT_EQ(s.money.text(), "money");
    EXPECT_EQ(s.label.text(), "label");
    EXPECT_EQ(s.loadedLevels(), std::vector<int>{1});

    // Starting also has to cope without the panel it normally hides at the tap.
    s.manager.PlayClicked();
    s.runUntil(s.now() + 0.4);
    EXPECT_FALSE(s.manager.GameOver);
}

}  // namespace
}  // namespace rf::test
