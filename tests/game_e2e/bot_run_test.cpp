// The bot playing the real scene through the finger alone: it taps to play, clears level 1 with
// the default seed (fence collected on zone 1, the slide, a fence from pole to pole round the
// baddie) and taps the next-level button, and level 2 begins.

#include <gtest/gtest.h>

#include "engine/input/pointer_input.hpp"
#include "game/autopilot/autopilot.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr double kGiveUpAt = 90.0;

void feed(PointerInput& pointer, const std::vector<game::autopilot::TouchEvent>& touches) {
    for (const game::autopilot::TouchEvent& touch : touches) {
        pointer.queueTouch(touch.phase, touch.position.x, touch.position.y);
    }
}

TEST(BotRun, TheBotClearsLevelOneAndTheNextLevelStarts) {
    TempFolder folder;
    GameSession session("", folder.path());
    session.frame();
    game::autopilot::Autopilot bot(session.engine());
    bot.setScreen(1080, 2340);
    while (session.time() < kGiveUpAt && session.events("play_started").size() < 2) {
        feed(session.pointer(), bot.think());
        session.frame();
    }

    EXPECT_TRUE(session.events("level_failed").empty());
    const auto cleared = session.events("level_cleared");
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].integer("level"), 1);
    const TraceEvent ringed = session.first("ringed");
    EXPECT_EQ(ringed.frame, cleared[0].frame);
    EXPECT_GE(session.events("panel_laid").size(), 5u);
    EXPECT_FALSE(session.events("zone2_started").empty());

    // Every tap went through the panels' buttons: play, then next level.
    const auto clicks = session.events("ui_click");
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[0].text("operation"), "PlayClicked");
    EXPECT_EQ(clicks[1].text("operation"), "PlayNextLevel");
    EXPECT_GT(clicks[1].t, cleared[0].t);
    const auto plays = session.events("play_started");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].integer("level"), 2);
    EXPECT_NEAR(plays[1].t, clicks[1].t + 0.4, kOneFrame);
}

}  // namespace
}  // namespace rf::e2e
