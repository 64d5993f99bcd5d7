// Clearing a level the way it is meant to be cleared: level 1's fence stacks, the slide, then a
// fence from a pole on one side of zone 2 to the pole opposite once the baddie is on the near
// side; the baddie is ringed, the level clears with its celebration, and the next-level button
// starts level 2. Replayed from scripts/ring_the_baddie.jsonl.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr int kAnchors = 8;
constexpr double kFirstBurst = 0.6;
constexpr double kBurstInterval = 0.3;

TEST(RingRun, AFenceAcrossThePastureRingsTheBaddieAndTheNextLevelFollows) {
    TempFolder folder;
    GameSession session(scriptText("ring_the_baddie.jsonl"), folder.path());
    while (session.events("level_cleared").empty() && session.time() < 40.0) session.frame();
    session.runUntil(session.time() + kFirstBurst + kAnchors * kBurstInterval);

    // The fence: started at one pole, closed at the other, panels laid under the fence holder.
    const auto modes = session.events("fence_mode");
    ASSERT_EQ(modes.size(), 2u);
    const auto panels = session.events("panel_laid");
    EXPECT_GE(panels.size(), 5u);
    EXPECT_EQ(session.object("/FenceHolder").childCount(), panels.size());
    const float line = session.object("/Zone2/FencePoles/PoleL3").transform().position().z;
    EXPECT_FLOAT_EQ(session.object("/Zone2/FencePoles/PoleR3").transform().position().z, line);
    for (const TraceEvent& panel : panels) {
        EXPECT_NEAR(panel.number("z"), line, 0.5) << "a panel off the line from pole to pole";
        EXPECT_GE(panel.t, modes[0].t);
    }

    const TraceEvent ringed = session.first("ringed");
    EXPECT_GT(ringed.t, modes[1].t);
    const TraceEvent cleared = session.first("level_cleared");
    EXPECT_EQ(cleared.frame, ringed.frame);
    EXPECT_EQ(cleared.integer("level"), 1);
    EXPECT_TRUE(session.events("level_failed").empty());

    const auto shown = session.events("panel_shown");
    EXPECT_EQ(shown.back().text("object"), "PanelCleared");
    EXPECT_NEAR(shown.back().t, cleared.t + 0.1, kOneFrame);
    const auto bursts = session.events("ring_burst");
    ASSERT_EQ(bursts.size(), static_cast<std::size_t>(kAnchors));
    for (int i = 0; i < kAnchors; ++i) {
        EXPECT_EQ(bursts[static_cast<std::size_t>(i)].text("object"), "Anchor" + std::to_string(i + 1));
        EXPECT_NEAR(bursts[static_cast<std::size_t>(i)].t, cleared.t + kFirstBurst + i * kBurstInterval,
                    kOneFrame);
    }

    // The next-level button: level 2 is laid out 0.2 s later, without the old fence, and plays.
    session.runUntil(session.time() + 1.5);
    const auto clicks = session.events("ui_click");
    ASSERT_FALSE(clicks.empty());
    EXPECT_EQ(clicks.back().text("operation"), "PlayNextLevel");
    const auto loads = session.events("level_loaded");
    EXPECT_EQ(loads.back().integer("level"), 2);
    EXPECT_NEAR(loads.back().t, clicks.back().t + 0.2, kOneFrame);
    const auto plays = session.events("play_started");
    EXPECT_EQ(plays.back().integer("level"), 2);
    EXPECT_NEAR(plays.back().t, clicks.back().t + 0.4, kOneFrame);
    EXPECT_EQ(session.object("/FenceHolder").childCount(), 0u);
}

}  // namespace
}  // namespace rf::e2e
