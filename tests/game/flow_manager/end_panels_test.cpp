// What the end panels say and the pause button: the failed panel names the cause the report gave,
// with that cause's picture alone; the cleared panel shows the coins the level brought, counts them
// into the money pill and names the next level; the pause button shows only while a level is
// played.

#include <gtest/gtest.h>

#include "engine/core/platform_services.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/flow/cleared_panel.hpp"
#include "game/flow/failed_panel.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/global_state_manager.hpp"
#include "tests/game/flow_manager/flow_scene.hpp"

namespace rf::test {
namespace {

using game::FailureCause;

// Adds to the shared flow scene what it lacks for these tests: the two panel components with their
// texts, the pictures and the pause button. All of it is wired in the constructor, before the
// first frame runs the manager's start-up.
class EndPanels : public testing::Test {
protected:
    EndPanels() {
        auto& failed = s.panelFailed.addComponent<game::FailedPanel>();
        failed.tmpCause = &s.scene.createObject("Cause", &s.panelFailed).addComponent<UiText>();
        failed.tmpTip = &s.scene.createObject("Tip", &s.panelFailed).addComponent<UiText>();
        pictures = &s.scene.createObject("Picture", &s.panelFailed);
        // One child for each row of the table, named after the row's picture, so that
        // shownPictures can report what is visible by name.
        for (const game::FailureCauseWords& words : game::kFailureCauseWords) {
            s.scene.createObject(std::string(words.picture), pictures);
        }
        failed.goPictures = pictures;
        failedPanel = &failed;

        auto& cleared = s.panelCleared.addComponent<game::ClearedPanel>();
        cleared.tmpCoins = &s.scene.createObject("Coins", &s.panelCleared).addComponent<UiText>();
        cleared.tmpNextLevel = &s.scene.createObject("Next", &s.panelCleared).addComponent<UiText>();
        cleared.tmpMoney = &s.money;
        cleared.goMoneyBackground = &s.moneyBackdrop;
        clearedPanel = &cleared;

        pauseButton = &s.scene.createObject("PauseButton", &s.canvas);
        s.manager.goPauseButton = pauseButton;
        (void)PlatformServices::current().takePauseRequest();
    }
    // The pause request is held by the current platform services and not by the scene, so it would
    // outlive the test. Taking it clears it, here for the next test and in the constructor against
    // one left by earlier code.
    ~EndPanels() override { (void)PlatformServices::current().takePauseRequest(); }

    [[nodiscard]] std::vector<std::string> shownPictures() const {
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < pictures->childCount(); ++i) {
            if (pictures->child(i).activeSelf()) shown.push_back(pictures->child(i).name());
        }
        return shown;
    }
    [[nodiscard]] std::string moneyShown() const { return s.money.text(); }

    FlowScene s;
    SceneObject* pictures = nullptr;
    SceneObject* pauseButton = nullptr;
    game::FailedPanel* failedPanel = nullptr;
    game::ClearedPanel* clearedPanel = nullptr;
};

TEST_F(EndPanels, TheFailedPanelNamesTheReportedCauseWithItsPictureAlone) {
    s.startPlaying();
    for (std::size_t i = 0; i < game::kFailureCauseWords.size(); ++i) {
        // The index is cast to the cause, so the loop covers the causes numbered from 0 up to the
        // table's size minus one.
        const auto cause = static_cast<FailureCause>(i);
        const game::FailureCauseWords& words = game::wordsFor(cause);
        SCOPED_TRACE(std::string(words.traceName));
        s.manager.LevelFailed(cause);
        s.manager.LevelFailed(FailureCause::Kick);  // a later report changes nothing
        EXPECT_NE(s.lastTrace("level_failed").find("\"cause\":\"" + std::string(words.traceName) + "\""),
                  std::string::npos);
        // The failed panel appears 0.5 s after the report.
        s.runUntil(s.now() + 0.5);
        ASSERT_TRUE(s.panelFailed.activeSelf());
        EXPECT_EQ(failedPanel->tmpCause->text(), words.caption);
        EXPECT_EQ(failedPanel->tmpTip->text(), words.tip);
        EXPECT_EQ(shownPictures(), std::vector<std::string>{std::string(words.picture)});
        // Back into play through the whole 0.4 s start sequence, so that the next round's report
        // counts again.
        s.manager.RePlayClicked();
        s.runUntil(s.now() + 0.4);
    }
    // Two reports were made in each round but one line was traced, so the repeated report is
    // dropped even in the round where both name the same cause.
    EXPECT_EQ(s.traceCount("level_failed"), static_cast<int>(game::kFailureCauseWords.size()));
}

TEST_F(EndPanels, TheClearedPanelCountsTheLevelsCoinsIntoThePillAndNamesTheNextLevel) {
    s.startPlaying();
    // Start-up has reset the money to 0, so this makes the total 5. The replay then begins a new
    // play from 5, and the three pickups below bring 15 more: the panel must say +15 while the
    // pill counts from 5 to 20.
    s.manager.CollectMoney(5);  // from an earlier try, before this play began: not this level's
    s.manager.RePlayClicked();
    s.runUntil(s.now() + 0.4);
    for (int i = 0; i < 3; ++i) s.manager.CollectMoney(5);
    // A pickup's pulse lasts 0.25 s and turns the text green for the first 0.2 s. Waiting 0.3 s
    // lets it end, so that the colour read below is the resting one.
    s.runUntil(s.now() + 0.3);
    ASSERT_EQ(moneyShown(), "20") << "a pickup shows the new total at once";

    const Color resting = s.money.color();
    const double clear = s.now();
    s.manager.LevelCompleted();
    EXPECT_NE(s.lastTrace("level_cleared").find("\"coins\":15"), std::string::npos);
    s.runUntil(clear + 0.1);  // the panel shows
    ASSERT_TRUE(s.panelCleared.activeSelf());
    EXPECT_EQ(clearedPanel->tmpCoins->text(), "+15");
    EXPECT_EQ(clearedPanel->tmpNextLevel->text(), "NEXT: LEVEL 2");
    EXPECT_EQ(moneyShown(), "5") << "the count starts from the total before the level";

    // Up by one coin a step, every step a pulse of the pill; 15 steps after the delay.
    std::vector<std::string> seen;
    bool pulsed = false;
    bool green = false;
    // The time limit ends the loop if the count never finishes; the check after it then fails
    // instead of the test hanging.
    while (clearedPanel->counting() && s.now() < clear + 3.0) {
        s.frames(1);
        // Only changes are recorded, so the list holds one entry for each value shown: 5, 6 and so
        // on to 20 makes 16. A jump of two coins within a frame would leave it shorter.
        if (seen.empty() || seen.back() != moneyShown()) seen.push_back(moneyShown());
        pulsed |= s.scaleOf(s.moneyBackdrop) > 1.05f;
        green |= s.money.color() == Color{0.0f, 1.0f, 0.0f, 1.0f};
    }
    EXPECT_FALSE(clearedPanel->counting());
    EXPECT_EQ(seen.front(), "5");
    EXPECT_EQ(seen.size(), 16u) << "from 5 to 20 a coin at a time";
    EXPECT_EQ(seen.back(), "20");
    EXPECT_TRUE(pulsed);
    EXPECT_TRUE(green) << "green while it counts, as for a pickup";
    EXPECT_EQ(s.money.color(), resting);
    // The panel comes 0.1 s after the report, then the delay, then 15 steps. The two frames of
    // tolerance are there because steps can only happen on frames.
    EXPECT_NEAR(s.now() - clear, 0.1 + clearedPanel->countDelay + 15 * clearedPanel->countStepSeconds, 2 * kFrame);
    // The last pulse still has to shrink back after the count has ended.
    s.frames(5);
    EXPECT_FLOAT_EQ(s.scaleOf(s.moneyBackdrop), 1.0f);
    EXPECT_EQ(s.store.getInt("money"), 20) << "the count only shows what was saved at each pickup";
}

TEST_F(EndPanels, AQuickNextLevelTapLeavesThePillAtTheTotal) {
    s.startPlaying();
    s.manager.CollectMoney(50);
    // Twenty frames are a third of a second, enough for the pickup's own pulse to be over before
    // the level is cleared.
    s.frames(20);
    s.manager.LevelCompleted();
    // Late enough for the count to have begun and too early for it to reach 50, so the tap below
    // interrupts it midway.
    s.runUntil(s.now() + 0.9);
    ASSERT_TRUE(clearedPanel->counting());
    EXPECT_NE(moneyShown(), "50");
    s.manager.PlayNextLevel();
    // The load comes 0.2 s after the tap. Hiding the panel there must finish the count at once, or
    // the pill would keep a half-counted total and a swollen backdrop.
    s.runUntil(s.now() + 0.25);  // the load hides the panel
    EXPECT_FALSE(s.panelCleared.activeSelf());
    EXPECT_FALSE(clearedPanel->counting());
    EXPECT_EQ(moneyShown(), "50");
    EXPECT_FLOAT_EQ(s.scaleOf(s.moneyBackdrop), 1.0f);
}

TEST_F(EndPanels, ALevelWithoutCoinsShowsNoneAndLeavesThePillAlone) {
    s.startPlaying();
    s.manager.LevelCompleted();
    s.runUntil(s.now() + 2.0);
    EXPECT_EQ(clearedPanel->tmpCoins->text(), "+0");
    EXPECT_FALSE(clearedPanel->counting());
    EXPECT_EQ(moneyShown(), "0");
}

TEST_F(EndPanels, ThePauseButtonShowsOnlyWhileALevelIsPlayedAndAsksForThePauseThen) {
    s.frames(1);
    EXPECT_FALSE(pauseButton->activeSelf()) << "the click-to-play panel";
    // A click outside play must leave no request behind; taking one is how the test finds out.
    s.manager.PauseClicked();
    EXPECT_FALSE(PlatformServices::current().takePauseRequest());

    s.manager.PlayClicked();
    // At 0.3 s the level has been loaded, at 0.2 s, but play begins only at 0.4 s, which the next
    // wait reaches.
    s.runUntil(s.now() + 0.3);
    EXPECT_FALSE(pauseButton->activeSelf()) << "the start sequence";
    s.runUntil(s.now() + 0.1);
    ASSERT_FALSE(s.manager.GameOver);
    EXPECT_TRUE(pauseButton->activeSelf());
    s.manager.PauseClicked();
    EXPECT_TRUE(PlatformServices::current().takePauseRequest());
    EXPECT_FALSE(PlatformServices::current().takePauseRequest()) << "taken once";

    // No frame runs between the report and the check, so the button has to be hidden inside the
    // call itself.
    s.manager.LevelFailed(FailureCause::Saw);
    EXPECT_FALSE(pauseButton->activeSelf()) << "gone with the report, before the panel shows";
    s.manager.PauseClicked();
    EXPECT_FALSE(PlatformServices::current().takePauseRequest());

    s.manager.RePlayClicked();
    s.runUntil(s.now() + 0.4);
    EXPECT_TRUE(pauseButton->activeSelf());
    s.manager.LevelCompleted();
    EXPECT_FALSE(pauseButton->activeSelf());
}

}  // namespace
}  // namespace rf::test
