// The game manager's timed sequences, step by step at their times. Frames are 1/60 s, and every
// sequence here starts between frames, so a wait of N s ends in the frame that reaches start + N.

#include <gtest/gtest.h>

#include "engine/core/sequence.hpp"
#include "engine/fx/feedback_player.hpp"
#include "engine/fx/particle_system.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/ui_text.hpp"
#include "game/actors/particle_ring_effects.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/global_state_manager.hpp"
#include "tests/game/flow_manager/flow_scene.hpp"

namespace rf::test {
namespace {

// Runs to one frame before `time`, where the step due at `time` has not happened yet.
void runToJustBefore(FlowScene& s, double time) { s.runUntil(time - kFrame); }

// Bursts are the children of the anchors, so they are counted two levels below the holder. With
// two anchors a celebration gives 2, and a reset brings it back to 0.
std::size_t burstCount(const game::ParticleRingEffects& ring) {
    const SceneObject& anchors = *ring.goParentHolder;
    std::size_t count = 0;
    for (std::size_t i = 0; i < anchors.childCount(); ++i) count += anchors.child(i).childCount();
    return count;
}

TEST(StartSequence, StopsParticlesAtOnceLoadsAt0_2AndPlaysAt0_4) {
    FlowScene s;
    s.startPlaying();
    // A level is cleared first so that there is something to undo: running particles, bursts on
    // the ring and a visible panel. The checks below confirm this, as the later ones would prove
    // nothing without it.
    s.manager.LevelCompleted();
    s.runUntil(s.now() + 3.0);
    ASSERT_TRUE(s.particlesStartStop.isPlaying());
    ASSERT_GT(s.particlesStartStop.particleCount(), 0u);
    ASSERT_GT(s.particlesStartStopChild.particleCount(), 0u);
    ASSERT_EQ(burstCount(s.ring), 2u);
    ASSERT_TRUE(s.panelCleared.activeSelf());
    // Loads are counted from here because start-up and the first tap have already made some.
    const std::size_t loads = s.loadedLevels().size();

    const double tap = s.now();
    s.manager.PlayNextLevel();
    // [0] The start-stop particles stop and are emptied; the play-once ones are never stopped.
    EXPECT_FALSE(s.particlesStartStop.isPlaying());
    EXPECT_EQ(s.particlesStartStop.particleCount(), 0u);
    EXPECT_FALSE(s.particlesStartStopChild.isPlaying());
    EXPECT_EQ(s.particlesStartStopChild.particleCount(), 0u);
    EXPECT_TRUE(s.particlesOnce.isPlaying());

    // One frame early, the old level must still be whole: no load, the panel up, the bursts in
    // place and the old label.
    runToJustBefore(s, tap + 0.2);
    EXPECT_EQ(s.loadedLevels().size(), loads);
    EXPECT_TRUE(s.panelCleared.activeSelf());
    EXPECT_EQ(burstCount(s.ring), 2u);
    EXPECT_EQ(s.label.text(), "LEVEL 1");

    s.frames(1);  // [0.2]
    EXPECT_EQ(s.loadedLevels().back(), 2);
    EXPECT_EQ(s.loadedLevels().size(), loads + 1);
    EXPECT_EQ(burstCount(s.ring), 0u) << "the ring is reset after the load";
    EXPECT_EQ(s.label.text(), "LEVEL 2");
    EXPECT_FALSE(s.panelCleared.activeSelf());
    EXPECT_FALSE(s.panelFailed.activeSelf());
    // Loading does not begin play. GameOver stays true from the load until 0.4 s, with the level
    // marked as starting.
    EXPECT_TRUE(s.manager.GameOver);
    EXPECT_TRUE(s.manager.levelStartingForTests());

    runToJustBefore(s, tap + 0.4);
    EXPECT_TRUE(s.manager.GameOver);
    EXPECT_FALSE(s.zone1Crumbling()) << "the new platform waits for play";
    // The one line is from startPlaying; the second comes when this sequence ends.
    EXPECT_EQ(s.traceCount("play_started"), 1);

    s.frames(1);  // [0.4]
    EXPECT_FALSE(s.manager.GameOver);
    EXPECT_FALSE(s.manager.FreezeControls);
    EXPECT_FALSE(s.manager.levelStartingForTests());
    EXPECT_TRUE(s.zone1Crumbling());
    EXPECT_TRUE(s.zone1WalkableWhole()) << "started once";
    EXPECT_EQ(s.traceCount("play_started"), 2);
    // The load and the start of play are 0.2 s apart, about 12 frames, so a crumble begun in the
    // load's frame or the next one would fail here.
    EXPECT_GT(s.engine.time().frame, s.loads().back().frame + 1) << "the crumble starts frames after the load";
}

TEST(StartSequence, TheFirstStartLoadsLevelOneAgain) {
    FlowScene s;
    s.frames(1);
    const double tap = s.now();
    s.manager.PlayClicked();
    s.runUntil(tap + 0.2);
    // Start-up lays out level 1 on the first frame and the tap loads it again, hence two entries.
    EXPECT_EQ(s.loadedLevels(), (std::vector<int>{1, 1}));
    // Half a frame of tolerance admits a single frame, the one that reaches 0.2 s.
    EXPECT_NEAR(s.loads().back().t, tap + 0.2, kFrame / 2);
}

TEST(ClearedSequence, RingAndParticlesAtOncePanelAt0_1GrowsFrom0_2EffectsAt0_5) {
    FlowScene s;
    s.startPlaying();
    // The panel is put at full size so that the 0.2 found later can only have been set by the
    // sequence.
    s.panelCleared.transform().setLocalScale({1, 1, 1});

    const double report = s.now();
    // The crumble is a sequence too, so the running count is compared with this baseline. That
    // works as long as the crumble neither ends nor starts others during the test's checks.
    const std::size_t crumbling = s.engine.sequences().running();  // zone 1's, in its first wait
    s.manager.LevelCompleted();
    // [0]
    EXPECT_EQ(burstCount(s.ring), 2u);
    EXPECT_TRUE(s.particlesOnce.isPlaying());
    EXPECT_TRUE(s.particlesStartStop.isPlaying());
    EXPECT_TRUE(s.particlesStartStopChild.isPlaying());
    EXPECT_FALSE(s.panelCleared.activeSelf());
    // Progress is saved with the report itself, so the next level is kept even if the player
    // leaves before tapping on. The 4 planted by the scene was reset at start-up.
    EXPECT_EQ(s.store.getInt("currentLevel2"), 2);

    runToJustBefore(s, report + 0.1);
    EXPECT_FALSE(s.panelCleared.activeSelf());
    s.frames(1);  // [0.1]
    EXPECT_TRUE(s.panelCleared.activeSelf());
    EXPECT_FLOAT_EQ(s.scaleOf(s.panelCleared), 0.2f) << "set by a zero-length tween at once";

    runToJustBefore(s, report + 0.2);
    EXPECT_FLOAT_EQ(s.scaleOf(s.panelCleared), 0.2f);
    s.frames(1);  // [0.2] the bounce to 1 over 0.5 s begins
    EXPECT_GT(s.scaleOf(s.panelCleared), 0.2f);

    // Out-bounce over 0.5 s; a tween's first update advances by its frame's whole duration.
    s.runUntil(report + 0.45);
    // The growth began at 0.2 s, so 0.25 s have passed. With the extra first frame that is about
    // 0.267 s of 0.5 s, or a progress of 0.533.
    const auto progress = static_cast<float>((0.45 - 0.2 + kFrame) / 0.5);
    EXPECT_NEAR(s.scaleOf(s.panelCleared), 0.2f + 0.8f * ease(Ease::OutBounce, progress), 1e-3f);

    runToJustBefore(s, report + 0.5);
    EXPECT_FALSE(s.effects.isPlaying());
    s.frames(1);  // [0.5]
    EXPECT_TRUE(s.effects.isPlaying());
    // The growth runs from 0.2 s to 0.7 s, so the effects start without waiting for it.
    EXPECT_LT(s.scaleOf(s.panelCleared), 1.0f) << "still bouncing";

    runToJustBefore(s, report + 1.0);
    // The sequence outlasts both its last visible step at 0.5 s and the growth; it ends at 1.0 s.
    EXPECT_EQ(s.engine.sequences().running(), crumbling + 1) << "only the cleared sequence is left";
    s.frames(1);  // [1.0]
    EXPECT_EQ(s.engine.sequences().running(), crumbling);

    s.runUntil(report + 3.0);
    EXPECT_TRUE(s.panelCleared.activeSelf()) << "the panel stays until the next start";
    EXPECT_FLOAT_EQ(s.scaleOf(s.panelCleared), 1.0f);
}

TEST(ClearedSequence, WithoutAClearedPanelItPlaysTheCelebrationAndEndsAt0_6) {
    // Neither a panel nor ring anchors: the particles must still play, and the sequence must end
    // without the steps that need the panel.
    FlowScene s({.clearedPanel = false, .ringAnchors = 0});
    s.startPlaying();
    const double report = s.now();
    const std::size_t crumbling = s.engine.sequences().running();  // zone 1's, in its first wait
    s.manager.LevelCompleted();
    EXPECT_TRUE(s.particlesOnce.isPlaying());
    EXPECT_TRUE(s.particlesStartStop.isPlaying());

    runToJustBefore(s, report + 0.6);
    EXPECT_EQ(s.engine.sequences().running(), crumbling + 1);
    s.frames(1);  // [0.6]
    EXPECT_EQ(s.engine.sequences().running(), crumbling);
    s.runUntil(report + 2.0);
    // The panel object is in the scene although the manager does not know it, so this shows that
    // nothing reached it another way.
    EXPECT_FALSE(s.panelCleared.activeSelf());
    EXPECT_FALSE(s.effects.isPlaying());
    EXPECT_EQ(s.traceCount("panel_shown"), 1) << "only the click-to-play panel at start-up";
}

TEST(FailedSequence, ThePanelShowsAt0_5AndGrowsFrom0_6EveryTimeFrom0_2) {
    FlowScene s;
    s.startPlaying();
    // The first round leaves the panel at full size. The second proves that the scale is set back
    // to 0.2 at every showing and not just at the first.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const double report = s.now();
        // Read anew in each round, because the replay loads a new platform with a crumble of its
        // own.
        const std::size_t crumbling = s.engine.sequences().running();  // zone 1's, in its first wait
        s.manager.LevelFailed(game::FailureCause::Fall);

        runToJustBefore(s, report + 0.5);
        EXPECT_FALSE(s.panelFailed.activeSelf());
        s.frames(1);  // [0.5]
        EXPECT_TRUE(s.panelFailed.activeSelf());
        EXPECT_FLOAT_EQ(s.scaleOf(s.panelFailed), 0.2f);

        runToJustBefore(s, report + 0.6);
        EXPECT_FLOAT_EQ(s.scaleOf(s.panelFailed), 0.2f);
        s.frames(1);  // [0.6]
        EXPECT_GT(s.scaleOf(s.panelFailed), 0.2f);

        // By now the growth is over but the sequence is still running, one frame before its end.
        runToJustBefore(s, report + 1.6);
        EXPECT_FLOAT_EQ(s.scaleOf(s.panelFailed), 1.0f);
        EXPECT_EQ(s.engine.sequences().running(), crumbling + 1);
        s.frames(1);  // [1.6]
        EXPECT_EQ(s.engine.sequences().running(), crumbling);
        EXPECT_TRUE(s.panelFailed.activeSelf()) << "the panel stays until the next start";

        s.manager.RePlayClicked();
        s.runUntil(s.now() + 0.4);
        ASSERT_FALSE(s.manager.GameOver);
        EXPECT_FALSE(s.panelFailed.activeSelf());
    }
}

TEST(MoneyPulse, AddsAtOnceTurnsTheTextGreenAndPulsesTheBackdrop) {
    struct Case {
        int stars;
        int moneyBefore;
        int moneyAfter;
        bool green;
    };
    // Zero stars still turn the text green. A negative number adds nothing and leaves the colour
    // alone, so 10 stays 10, yet the backdrop pulses as in the other cases.
    const Case cases[] = {{0, 0, 0, true}, {5, 10, 15, true}, {-3, 10, 10, false}};
    const Color resting{0.3f, 0.6f, 0.9f, 1.0f};
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE("stars " + std::to_string(c.stars));
        FlowScene s;
        // Start-up resets the money, so it has to run before the starting amount is added.
        s.frames(1);
        s.manager.state->AddMoney(c.moneyBefore);
        s.money.setColor(resting);

        const double start = s.now();
        s.manager.CollectMoney(c.stars);
        // [0]
        EXPECT_EQ(s.money.text(), std::to_string(c.moneyAfter)) << "no counting animation";
        EXPECT_NE(s.lastTrace("money").find("\"total\":" + std::to_string(c.moneyAfter)), std::string::npos);
        EXPECT_EQ(s.store.getInt("money"), c.moneyAfter);
        EXPECT_EQ(s.money.color(), c.green ? green : resting);

        // Halfway through the 0.2 s growth to 1.2, on the default curve.
        s.runUntil(start + 0.1);
        // At 0.1 s of 0.2 s the progress is 0.5, which the curve turns into a share of the 0.2
        // growth.
        EXPECT_NEAR(s.scaleOf(s.moneyBackdrop), 1.0f + 0.2f * ease(Ease::Default, 0.5f), 1e-3f);

        runToJustBefore(s, start + 0.2);
        EXPECT_GT(s.scaleOf(s.moneyBackdrop), 1.15f);
        EXPECT_EQ(s.money.color(), c.green ? green : resting);

        s.frames(1);  // [0.2] back to the colour as it was, kept as four 8-bit channels
        // The green cases restore the colour from 8-bit channels, and 0.3 times 255 is 76.5, so it
        // does not come back exactly and the expected value takes the same round trip. In the
        // negative case the colour was not touched and must match exactly.
        EXPECT_EQ(s.money.color(), c.green ? Color32::from(resting).toColor() : resting);
        // The way back to 1 takes 0.05 s: three frames, the first of them this one.
        EXPECT_LT(s.scaleOf(s.moneyBackdrop), 1.15f);
        EXPECT_GT(s.scaleOf(s.moneyBackdrop), 1.0f);
        s.frames(1);
        EXPECT_GT(s.scaleOf(s.moneyBackdrop), 1.0f);
        s.frames(1);
        // Three frames of 1/60 s make up the 0.05 s; the small tolerance allows for rounding in
        // their sum.
        EXPECT_NEAR(s.scaleOf(s.moneyBackdrop), 1.0f, 1e-4f);
        s.runUntil(start + 0.25);
        EXPECT_FLOAT_EQ(s.scaleOf(s.moneyBackdrop), 1.0f);
        // Play was not started in this test, so no crumble is running and the count can be
        // compared with zero.
        EXPECT_EQ(s.engine.sequences().running(), 0u);
    }
}

TEST(MoneyPulse, OverlappingPulsesEndOnTheRestingColourNotOnGreen) {
    FlowScene s;
    s.frames(1);
    // White has channels of exactly 1, which survive the 8-bit round trip, so the final comparison
    // can be exact.
    const Color resting{1, 1, 1, 1};
    s.money.setColor(resting);
    s.manager.CollectMoney(1);
    // Six frames are 0.1 s, half of the green time. If the second pulse took the colour it finds
    // as the resting one, it would put green back at its end.
    s.frames(6);
    s.manager.CollectMoney(1);  // while the first pulse is still green
    // Half a second is twice the length of a pulse, so both have ended.
    s.runUntil(s.now() + 0.5);
    EXPECT_EQ(s.money.text(), "2");
    EXPECT_EQ(s.money.color(), resting);
    EXPECT_FLOAT_EQ(s.scaleOf(s.moneyBackdrop), 1.0f);
}

}  // namespace
}  // namespace rf::test
