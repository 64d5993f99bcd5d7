// The ways a level ends badly that need the whole scene: a hammer's blow, the baddie's kick,
// arriving on zone 2 without fence and a replay tapped while a kick has left the farmer on the
// slide, each replayed from its script in scripts/ and read back from the trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/scene_object.hpp"
#include "tests/game_e2e/game_session.hpp"

namespace rf::e2e {
namespace {

constexpr double kKickToFailure = 2.2;  // game time from the contact to the failed level
constexpr double kKickSlowFrom = 0.1;   // the kick slows game time after its wind-up...
constexpr double kKickSlowUntil = 1.7;  // ...until it restores it
constexpr float kKickedHeight = 2.0f;   // how far above the platform a kick throws the farmer

TEST(HammerRun, TheStackTheHammerGuardsCostsTheLevelInTheFrameOfTheBlow) {
    TempFolder folder;
    GameSession session(scriptText("hammer_hit.jsonl"), folder.path(), 1, 2);
    session.runUntil(6.0);

    const TraceEvent hit = session.first("hazard_hit");
    EXPECT_EQ(hit.text("kind"), "HammerRotate");
    EXPECT_EQ(hit.text("object"), "/Zone1/Placements/Hammer1SqLeft/Pivot/Head");
    const auto failures = session.events("level_failed");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].frame, hit.frame);
    EXPECT_EQ(failures[0].integer("level"), 2);
    EXPECT_EQ(session.events("hazard_hit").size(), 1u);

    // Squashed flat where it stood, and the failed panel 0.5 s after the blow.
    EXPECT_NEAR(session.object("/Player/Body/Mesh").transform().localScale().y, 0.3f, 1e-4f);
    const auto shown = session.events("panel_shown");
    EXPECT_EQ(shown.back().text("object"), "PanelFailed");
    EXPECT_NEAR(shown.back().t, hit.t + 0.5, kOneFrame);
}

TEST(KickRun, TheBaddiesKickSlowsTimeThrowsTheFarmerAndFailsTheLevel) {
    TempFolder folder;
    GameSession session(scriptText("kick.jsonl"), folder.path());
    session.runUntil(30.0);
    const float platformTop = session.object("/Zone2").transform().position().y + 1.0f;
    float highest = -1e9f;
    while (session.events("level_failed").empty() && session.time() < 40.0) {
        session.frame();
        highest = std::max(highest, session.object("/Player").transform().position().y);
    }

    const TraceEvent kick = session.first("kicked");
    EXPECT_EQ(kick.text("object"), "BlueRainbow");
    const auto scales = session.events("time_scale");
    ASSERT_EQ(scales.size(), 2u);
    EXPECT_DOUBLE_EQ(scales[0].number("value"), 0.7);
    EXPECT_NEAR(scales[0].t, kick.t + kKickSlowFrom, kOneFrame);
    EXPECT_DOUBLE_EQ(scales[1].number("value"), 1.0);
    EXPECT_NEAR(scales[1].t, kick.t + kKickSlowUntil, 2 * kOneFrame);

    const auto failures = session.events("level_failed");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NEAR(failures[0].t, kick.t + kKickToFailure, 2 * kOneFrame);
    EXPECT_GT(failures[0].t, scales[1].t);

    bool kicked = false;
    for (const TraceEvent& mode : session.events("player_mode")) kicked |= mode.text("mode") == "Kicked";
    EXPECT_TRUE(kicked);
    EXPECT_GT(highest, platformTop + kKickedHeight) << "the kick did not throw the farmer";
    EXPECT_FALSE(session.object("/Player/OverHeadQty").activeSelf());
}

TEST(NoFenceRun, ArrivingOnZoneTwoWithoutFenceStartsItAndFailsAtOnce) {
    TempFolder folder;
    GameSession session(scriptText("no_fence_on_zone2.jsonl"), folder.path());
    session.runUntil(18.0);

    for (const TraceEvent& pickup : session.events("pickup")) {
        EXPECT_EQ(pickup.text("kind"), "PickupMoney") << "the route picked up fence";
    }
    const TraceEvent seated = session.first("slide_start");
    const TraceEvent off = session.first("slide_stop");
    const TraceEvent zone2 = session.first("zone2_started");
    EXPECT_LT(seated.t, off.t);
    EXPECT_EQ(zone2.frame, off.frame);
    const auto failures = session.events("level_failed");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].frame, off.frame);
    // Zone 2 crumbles from its near end on level 1's waits: the front piece first.
    session.runUntil(off.t + 5.5);
    bool frontDropped = false;
    for (const TraceEvent& drop : session.events("drop")) {
        frontDropped |= drop.integer("zone") == 2 && drop.text("object") == "Front";
    }
    EXPECT_TRUE(frontDropped);
}

// Seed 71's baddie kicks the farmer back up the slide, and TRY AGAIN is tapped while it is still
// on it. The reset ends that slide quietly: the new level's zone 2 waits for the farmer to get
// off the slide in that level, and the joystick steers from play's first step.
TEST(ReloadRun, AReplayFromTheSlideLeavesZoneTwoToTheNextRide) {
    constexpr std::uint64_t kKickedUpTheSlide = 71;
    TempFolder folder;
    GameSession session(scriptText("reload_from_the_slide.jsonl"), folder.path(), kKickedUpTheSlide);
    session.runUntil(45.0);

    const TraceEvent kick = session.first("kicked");
    const auto loads = session.events("level_loaded");
    ASSERT_EQ(loads.size(), 3u) << "start-up, the first tap and TRY AGAIN";
    const TraceEvent& reload = loads[2];
    const auto rides = session.events("slide_start");
    ASSERT_EQ(rides.size(), 3u) << "the first ride, thrown back up the slide, the new level's ride";
    EXPECT_GT(rides[1].t, kick.t);
    EXPECT_LT(rides[1].t, reload.t) << "the kick must leave the farmer on the slide at the replay";

    // The only slide stops and zone-2 starts after the reload are the new ride's.
    std::vector<TraceEvent> stops;
    for (const TraceEvent& e : session.events("slide_stop")) {
        if (e.frame >= reload.frame) stops.push_back(e);
    }
    std::vector<TraceEvent> zone2;
    for (const TraceEvent& e : session.events("zone2_started")) {
        if (e.frame >= reload.frame) zone2.push_back(e);
    }
    ASSERT_EQ(stops.size(), 1u);
    ASSERT_EQ(zone2.size(), 1u);
    EXPECT_GT(stops[0].t, rides[2].t);
    EXPECT_EQ(zone2[0].frame, stops[0].frame);

    // Play's first step already walks: no stand-up is left over to hold the joystick off.
    const TraceEvent play = session.events("play_started").back();
    TraceEvent firstMode;
    for (const TraceEvent& mode : session.events("player_mode")) {
        if (mode.frame > play.frame) {
            firstMode = mode;
            break;
        }
    }
    EXPECT_EQ(firstMode.text("mode"), "Walking");
    EXPECT_LE(firstMode.t, play.t + 2 * kOneFrame);
}

}  // namespace
}  // namespace rf::e2e
