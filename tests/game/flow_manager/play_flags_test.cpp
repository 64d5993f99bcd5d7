// The game manager's play state: which taps and reports are taken in which state, and what each
// does to the flags, the level number and the panels.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/operations.hpp"
#include "engine/core/platform_services.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/global_state_manager.hpp"
#include "game/levels/level_loader.hpp"
#include "tests/game/flow_manager/flow_scene.hpp"

namespace rf::test {
namespace {

using game::GameManager;

// Puts a game manager through taps, reports and debug buttons in a small scene and checks what
// changes. A test builds a FlowScene, runs the first frame or starts play, calls the manager, then
// advances by frames or to an absolute game time before it looks. State is read through hasFlags,
// which compares GameOver, level starting and FreezeControls with one of the named triples, while
// panels, stored values, trace lines and the recorded loader calls show the effects. Loads are
// only recorded, so the zone checks concern the crumble the manager starts itself.
struct Flags {
    bool gameOver;
    bool starting;
    bool frozen;
};

// Takes the expected flags in the order game over, starting, frozen. A mismatch prints the three
// actual values, so a failing line shows the state reached without a separate check for each flag.
testing::AssertionResult hasFlags(const GameManager& m, Flags expected) {
    const Flags actual{m.GameOver, m.levelStartingForTests(), m.FreezeControls};
    if (actual.gameOver == expected.gameOver && actual.starting == expected.starting &&
        actual.frozen == expected.frozen) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "GameOver " << actual.gameOver << ", LevelStarting " << actual.starting
                                       << ", FreezeControls " << actual.frozen;
}

// Holds the same values as kEnded, so the flags cannot tell waiting for the first play from a
// finished level. Tests that need the difference look at the panels.
constexpr Flags kWaiting{true, false, true};
// Differs from waiting in the middle flag alone: GameOver and FreezeControls stay set until play
// begins.
constexpr Flags kStarting{true, true, true};
constexpr Flags kPlaying{false, false, false};
constexpr Flags kEnded{true, false, true};

// The second tap lands while the first start is still running. Both ways of starting are tried,
// because next-level changes the number even when it is refused.
TEST(GameManagerPlay, ATapStartsTheLevelAndASecondTapDuringTheStartDoesNothing) {
    struct Case {
        const char* secondTap;
        std::function<void(GameManager&)> tap;
        int levelAfter;  // next-level counts up before its test declines
    };
    const Case cases[] = {
        {"play", [](GameManager& m) { m.PlayClicked(); }, 1},
        {"next level", [](GameManager& m) { m.PlayNextLevel(); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondTap);
        FlowScene s;
        // The first frame runs the manager's start-up, which loads level 1 and leaves the state
        // waiting for a tap.
        s.frames(1);
        ASSERT_TRUE(hasFlags(s.manager, kWaiting));

        s.manager.PlayClicked();
        EXPECT_TRUE(hasFlags(s.manager, kStarting));
        EXPECT_FALSE(s.panelClickToPlay.activeSelf()) << "hidden at the tap";
        // Three frames are few enough to stay inside the start sequence, as the unchanged flags
        // below confirm.
        s.frames(3);
        c.tap(s.manager);
        EXPECT_TRUE(hasFlags(s.manager, kStarting));
        // Play leaves the number at 1. Next-level raises it from 1 to 2 before it declines.
        EXPECT_EQ(s.manager.lastLevelForTests(), c.levelAfter);

        s.runUntil(1.0);
        EXPECT_TRUE(hasFlags(s.manager, kPlaying));
        // A second start would have added a third load.
        EXPECT_EQ(s.loadedLevels().size(), 2u) << "start-up's load and one start";
        EXPECT_TRUE(s.zone1Crumbling());
        EXPECT_TRUE(s.zone1WalkableWhole()) << "started once";
        EXPECT_EQ(s.traceCount("play_started"), 1);
    }
}

// Next-level raises the number before it tests the state, so a refused tap still moves it from 1
// to 2 while nothing is loaded.
TEST(GameManagerPlay, PlayAndNextLevelAreRefusedWhilePlaying) {
    FlowScene s;
    s.startPlaying();
    s.manager.PlayClicked();
    s.manager.PlayNextLevel();
    // Other tests see a start finish within 0.4, so a full 1.0 would reveal a tap that was wrongly
    // taken.
    s.runUntil(s.now() + 1.0);
    EXPECT_TRUE(hasFlags(s.manager, kPlaying));
    EXPECT_EQ(s.loadedLevels().size(), 2u);
    EXPECT_EQ(s.manager.lastLevelForTests(), 2) << "the number still counts up";
}

// Both kinds of report are sent, and neither may end the level, show a panel or advance the stored
// level.
TEST(GameManagerPlay, AReportDuringTheStartSequenceIsIgnored) {
    FlowScene s;
    s.frames(1);
    s.manager.PlayClicked();
    s.frames(6);
    s.manager.LevelFailed(game::FailureCause::Fall);
    s.manager.LevelCompleted();
    EXPECT_TRUE(hasFlags(s.manager, kStarting));

    // Runs well past the start, so that a panel queued by one of the ignored reports would have
    // appeared by now.
    s.runUntil(3.0);
    EXPECT_TRUE(hasFlags(s.manager, kPlaying));
    EXPECT_FALSE(s.panelFailed.activeSelf());
    EXPECT_FALSE(s.panelCleared.activeSelf());
    EXPECT_EQ(s.store.getInt("currentLevel2"), 1);
}

// Sends four reports per case, two in the same frame and two later, and expects the first alone to
// count. Both orders are tried, so neither outcome can be winning by priority.
TEST(GameManagerPlay, TheFirstReportOfAFrameWinsAndLaterOnesWaitForTheNextPlay) {
    struct Case {
        const char* first;
        bool clearedFirst;
    };
    for (const Case c : {Case{"cleared first", true}, Case{"failed first", false}}) {
        SCOPED_TRACE(c.first);
        FlowScene s;
        s.startPlaying();
        if (c.clearedFirst) {
            s.manager.LevelCompleted();
            s.manager.LevelFailed(game::FailureCause::Fall);
        } else {
            s.manager.LevelFailed(game::FailureCause::Fall);
            s.manager.LevelCompleted();
        }
        EXPECT_TRUE(hasFlags(s.manager, kEnded));
        // No frame has run between the two reports above. The waits on either side of the next
        // pair give the first outcome time to show its panel and a wrongly taken later one time to
        // replace it.
        s.runUntil(s.now() + 2.0);
        s.manager.LevelFailed(game::FailureCause::Fall);
        s.manager.LevelCompleted();
        s.runUntil(s.now() + 2.0);

        EXPECT_EQ(s.panelCleared.activeSelf(), c.clearedFirst);
        EXPECT_EQ(s.panelFailed.activeSelf(), !c.clearedFirst);
        // Clearing level 1 stores 2; failing it leaves 1.
        EXPECT_EQ(s.store.getInt("currentLevel2"), c.clearedFirst ? 2 : 1)
            << "only a cleared level advances the persisted level";
        // The sum covers both kinds, so a second outcome of either kind would make it 2.
        EXPECT_EQ(s.traceCount("level_cleared") + s.traceCount("level_failed"), 1);
        EXPECT_EQ(s.manager.lastLevelForTests(), 1) << "an outcome leaves the number alone";

        // Play begins again: the next report counts.
        s.manager.RePlayClicked();
        // A replay loads and then begins play within 0.4, which opens the manager to reports
        // again.
        s.runUntil(s.now() + 0.4);
        ASSERT_TRUE(hasFlags(s.manager, kPlaying));
        s.manager.LevelFailed(game::FailureCause::Fall);
        EXPECT_TRUE(hasFlags(s.manager, kEnded));
    }
}

// FreezeControls is set while GameOver stays false. A report must therefore not be refused on
// FreezeControls alone, or a farmer who falls while frozen would never fail the level.
TEST(GameManagerPlay, AMishapFreezeDoesNotEndTheLevel) {
    FlowScene s;
    s.startPlaying();
    s.manager.FreezeControls = true;  // as a hammer hit does
    s.manager.LevelFailed(game::FailureCause::Fall);
    EXPECT_TRUE(hasFlags(s.manager, kEnded)) << "a frozen farmer can still fail";
}

TEST(GameManagerPlay, AfterTheFifthLevelTheLabelGoesOnToSixWhileTheCatalogueStartsAgain) {
    FlowScene s;
    s.startPlaying();
    // The number rises at the next-level tap, not at the clear: pass 1 ends playing level 2 and
    // pass 5 ends playing level 6.
    for (int cleared = 1; cleared <= 5; ++cleared) {
        s.manager.LevelCompleted();
        s.runUntil(s.now() + 1.0);
        s.manager.PlayNextLevel();
        s.runUntil(s.now() + 0.4);
        ASSERT_FALSE(s.manager.GameOver);
    }
    EXPECT_EQ(s.manager.lastLevelForTests(), 6);
    EXPECT_EQ(s.label.text(), "LEVEL 6");
    // The first 1 is start-up's load and the second is the first play; the five next-level taps
    // add 2 to 6.
    EXPECT_EQ(s.loadedLevels(), (std::vector<int>{1, 1, 2, 3, 4, 5, 6}));
    // The loader picks (6 - 1) % 5 = 0, while the label and the stored level keep the unwrapped 6.
    EXPECT_EQ(s.loads().back().definition, 0) << "level 6 is the first definition again";
    EXPECT_EQ(s.loader.levelForTests(), 0);
    EXPECT_TRUE(s.zone1Crumbling()) << "the crumble starts after the last load";
    EXPECT_EQ(s.store.getInt("currentLevel2"), 6);
}

// Moves on to level 2 before failing, so that a replay which fell back to the first level would be
// noticed.
TEST(GameManagerPlay, AReplayKeepsTheNumberAndKeepsTheFlagsUntilPlayBegins) {
    FlowScene s;
    s.startPlaying();
    s.manager.LevelCompleted();
    s.runUntil(s.now() + 1.0);
    s.manager.PlayNextLevel();
    s.runUntil(s.now() + 0.4);
    s.manager.LevelFailed(game::FailureCause::Fall);
    s.runUntil(s.now() + 2.0);
    ASSERT_TRUE(s.panelFailed.activeSelf());
    // The label already reads the right number, so it is spoiled here to prove that the load
    // writes it again.
    s.label.setText("stale");

    // Later times are measured from the tap: by 0.2 the load has happened but the flags still say
    // ended, and by 0.4 play has begun.
    const double tap = s.now();
    s.manager.RePlayClicked();
    EXPECT_TRUE(hasFlags(s.manager, kEnded)) << "no flag changes at the tap";
    EXPECT_TRUE(s.panelFailed.activeSelf()) << "the failed panel stays until the load";
    s.runUntil(tap + 0.2);
    EXPECT_FALSE(s.panelFailed.activeSelf());
    EXPECT_EQ(s.label.text(), "LEVEL 2") << "rewritten with the same number";
    EXPECT_EQ(s.loadedLevels().back(), 2);
    EXPECT_TRUE(hasFlags(s.manager, kEnded));
    s.runUntil(tap + 0.4);
    EXPECT_TRUE(hasFlags(s.manager, kPlaying));
    EXPECT_EQ(s.manager.lastLevelForTests(), 2);
}

// Play hides this panel at its own tap, but a replay does not. Beginning play has to hide it as
// well, or it would stay over a running level.
TEST(GameManagerPlay, AReplayBeforeTheFirstPlayHidesTheClickToPlayPanelWhenPlayBegins) {
    FlowScene s;
    s.frames(1);
    const double tap = s.now();
    s.manager.RePlayClicked();
    EXPECT_TRUE(hasFlags(s.manager, kWaiting)) << "a replay sets no flag";
    EXPECT_TRUE(s.panelClickToPlay.activeSelf()) << "a replay leaves the panels alone";
    s.runUntil(tap + 0.2);
    // Start-up and the replay both load number 1.
    EXPECT_EQ(s.loadedLevels(), (std::vector<int>{1, 1}));
    EXPECT_TRUE(s.panelClickToPlay.activeSelf()) << "the load hides only the ended panels";

    s.runUntil(tap + 0.4);
    EXPECT_TRUE(hasFlags(s.manager, kPlaying));
    EXPECT_FALSE(s.panelClickToPlay.activeSelf()) << "play begins without the panel";
    EXPECT_TRUE(s.zone1Crumbling());
}

// Setting the number rewrites the label at once but loads nothing. The load list gains 7 only
// after the play tap.
TEST(GameManagerPlay, TheLevelNumberForTestingIsLoadedAtTheNextStart) {
    FlowScene s;
    s.frames(1);
    s.manager.SetStartingLevel(7);
    EXPECT_EQ(s.label.text(), "LEVEL 7");
    s.manager.PlayClicked();
    s.runUntil(s.now() + 0.4);
    EXPECT_EQ(s.loadedLevels(), (std::vector<int>{1, 7}));
    // Level 7 picks (7 - 1) % 5 = 1, the second definition, while the loader's player level stays
    // 7.
    EXPECT_EQ(s.loads().back().definition, 1);
    EXPECT_EQ(s.loader.playerLevelForTests(), 7);
    EXPECT_TRUE(s.zone1Crumbling());
}

// Taps 1 to 5 only count, tap 6 shows the panel and sets the count back to 0, taps 7 to 11 leave
// it shown and tap 12 hides it.
TEST(GameManagerDebug, EverySixthTapOfTheHiddenZoneTogglesTheHandPanel) {
    FlowScene s;
    s.frames(1);
    for (int tap = 1; tap <= 12; ++tap) {
        SCOPED_TRACE("tap " + std::to_string(tap));
        s.manager.TapDebugZone();
        s.frames(30);  // the count has no time window
        const bool shown = tap >= 6 && tap < 12;
        EXPECT_EQ(s.manager.ShowCPIHand, shown);
        EXPECT_EQ(s.panelDebugHand.activeSelf(), shown);
        EXPECT_EQ(s.manager.debugTapsForTests(), tap % 6);
    }
    EXPECT_EQ(s.traceCount("panel_shown"), 2) << "click-to-play and the hand panel";
    EXPECT_EQ(s.traceCount("panel_hidden"), 1);
}

// The reset clears the stored and the current money but does not write the text, so the old 10
// stays on screen until RefreshUINumbers copies the new value.
TEST(GameManagerDebug, AResetLeavesTheMoneyTextUntilTheNextRefresh) {
    FlowScene s;
    s.frames(1);
    s.manager.CollectMoney(10);
    s.frames(30);
    ASSERT_EQ(s.money.text(), "10");

    s.manager.DEBUG_RESET();
    EXPECT_EQ(s.store.getInt("money"), 0);
    EXPECT_EQ(s.manager.state->CurrentMoney(), 0);
    EXPECT_EQ(s.money.text(), "10");
    s.manager.RefreshUINumbers();
    EXPECT_EQ(s.money.text(), "0");
}

// Buttons find their operation by its string, so a name changed in describeOperations without its
// button would leave that button with nothing to call.
TEST(GameManagerDebug, ButtonsReachTheOperationsByName) {
    FlowScene s;
    s.frames(1);
    OperationList operations;
    s.manager.describeOperations(operations);
    for (const char* name : {"PlayClicked", "PlayNextLevel", "RePlayClicked", "TapDebugZone", "DEBUG_RESET",
                             "DEBUGHapticScene", "DEBUGHapticClipsScene"}) {
        EXPECT_NE(operations.find(name), nullptr) << name;
    }

    (void)PlatformServices::current().takeSceneSwitchRequest();
    (*operations.find("DEBUGHapticScene"))();
    // The two scene buttons are told apart by the request each leaves behind, 1 here and 2 for the
    // clips scene.
    EXPECT_EQ(PlatformServices::current().takeSceneSwitchRequest(), 1);
    (*operations.find("DEBUGHapticClipsScene"))();
    EXPECT_EQ(PlatformServices::current().takeSceneSwitchRequest(), 2);

    (*operations.find("PlayClicked"))();
    // Shows that the operation acts on this manager: the start is under way as soon as the call
    // returns.
    EXPECT_TRUE(s.manager.levelStartingForTests());
}

}  // namespace
}  // namespace rf::test
